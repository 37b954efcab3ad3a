#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mods/reconciliation.h"

namespace vorlix::test {

struct RecordingReconciliationView : ReconciliationView {
    void log(const std::string& line) override { lines.push_back(line); }
    std::size_t begin_update_search(const std::string& line, std::size_t maximum_) override {
        lines.push_back(line);
        maximum = maximum_;
        return lines.size() - 1;
    }
    void step_update_search(std::size_t line_index, const std::string& text,
                            std::size_t position_) override {
        lines.at(line_index) = text;
        position = position_;
    }
    void set_search_maximum(std::size_t maximum_) override { maximum = maximum_; }
    void set_search_position(std::size_t position_) override { position = position_; }
    void set_download_maximum(std::int64_t bytes) override { download_maxima.push_back(bytes); }

    std::vector<std::string> lines;
    std::size_t maximum = 0;
    std::size_t position = 0;
    std::vector<std::int64_t> download_maxima;
};

}  // namespace vorlix::test
