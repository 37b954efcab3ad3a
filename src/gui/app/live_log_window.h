#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "core/live_log.h"

class QLabel;
class QPlainTextEdit;

namespace vorlix {
class LocalData;
}

namespace vorlix::gui {

// The live log window "Live Log": a borderless window with a 16 px black title bar holding one
// picture (click: collapse or expand; hover variants) over the read-only log text. It shows the
// program's LiveLog through sink(), so lines appended on any thread appear here, in log order.
class LiveLogWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int k_title_bar_height = 16;
    static constexpr int k_expanded_height = 120;
    static constexpr int k_design_width = 502;
    static constexpr int k_design_height = 121;

    explicit LiveLogWindow(QWidget* parent = nullptr);
    ~LiveLogWindow() override;

    // Shows `log` from now on: its lines so far, then every change. The window's sink hands
    // each change to the main thread and waits; once the window is gone it drops them.
    void attach_to(LiveLog& log);

    // The lines shown so far.
    QStringList lines() const;
    bool collapsed() const;
    // The title-bar click: expanded to 120 px, or collapsed to the title bar.
    void toggle_collapsed();

    // Docking below `window` (its frame): same left edge and width, top = its top + its height,
    // kept on the window's screen.
    void dock_below(const QWidget& window);
    // The start-up's "No Log": docked below `window`, collapsed to the title bar plus one pixel,
    // showing the expand arrow.
    void show_collapsed_below(const QWidget& window);
    // While `window` is dragged to `frame`: left and width of the frame, top = frame top + the
    // window's height, or the height alone when the frame's top is not positive.
    void follow_drag(const QRect& frame, int window_height);
    // Shows the window docked and in front.
    void show_in_front();

    // Following another window's state (profile window, mod editor): minimising that window
    // closes a shown log, and the log comes back when the window does. A log the player closed
    // stays closed.
    void follow_window_state(Qt::WindowStates state);
    // The blocked-server window's variant: the log takes the state without being closed.
    void take_window_state(Qt::WindowStates state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Sink;
    enum Picture : std::size_t { collapse, expand, collapse_hover, expand_hover };

    void add_line(std::size_t index, const std::string& text);
    void replace_line(std::size_t index, const std::string& text);
    void show_picture(bool hovered);
    void place_below(const QRect& frame, int top, int log_height);

    QLabel* m_title_picture = nullptr;
    QPlainTextEdit* m_text = nullptr;
    std::array<QPixmap, 4> m_pictures;
    bool m_hovered = false;
    bool m_closed_with_window = false;
    std::size_t m_shown = 0;
    // Lines that arrived ahead of a line still on its way from another thread.
    std::map<std::size_t, std::string> m_pending;
    std::shared_ptr<Sink> m_sink;
};

struct Windows;

// The log goes back below the start screen once the window it followed has closed or hidden; a
// hidden log is placed too, so that it comes back there.
void dock_log_below_start_screen(const Windows& windows);

// The history writes of the windows' close (the live log's text with the date and time):
// VorlixLogHistory.txt when the profile window closes (throws vorlix::Error), vxloghistory.log
// when the mod editor closes (never fails).
void write_profile_window_history(const LocalData& data, const LiveLog& log,
                                  const std::string& window_caption);
void write_mod_editor_history(const LocalData& data, const LiveLog& log) noexcept;

}  // namespace vorlix::gui
