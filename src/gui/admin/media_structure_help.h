#pragma once

namespace vorlix::gui {

// The help of "Structure DEMO of Media.Zip" and of the skin panel's "examples for zip": the entries
// of a mod's and of a skin's media archive, for a mod with the id 513 and a skin named Skin_Tiger.
inline constexpr const char* k_media_structure_demo =
    "Mod media: 513_media.zip\n"
    "  MEDIA\\513-1.jpg, MEDIA\\513-2.jpg, MEDIA\\513-3.jpg  (pictures, 1 is shown large)\n"
    "  MEDIA\\513.mp3  (sound)\n"
    "  MEDIA\\513_info.txt  (description for all languages)\n"
    "  MEDIA\\513_info_English.txt  (description in one language)\n"
    "  MEDIA\\513_vxinfo.txt  (Uploaded: ... by ... / Mod Developer: ... / link)\n"
    "  MEDIA\\513_IncompatibleWith.txt  (ids of mods that cannot be enabled with it)\n"
    "  MEDIA\\513_OPT1_PIC1.jpg .. 513_OPT10_PIC3.jpg  (pictures of the options)\n"
    "  MEDIA\\513_2_OPT1_PIC1.jpg  (option pictures of XVM page 2)\n"
    "\n"
    "Skin media: Skins/Skin_Tiger_media.zip\n"
    "  MEDIA\\Skin_Tiger-1.jpg, MEDIA\\Skin_Tiger-2.jpg, MEDIA\\Skin_Tiger-3.jpg\n"
    "  MEDIA\\Skin_Tiger.skininfo";

}  // namespace vorlix::gui
