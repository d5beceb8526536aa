#ifndef OV_WEB_PAGE_H
#define OV_WEB_PAGE_H

#include <string_view>

namespace ov {

/// The page and its script, built into the engine from engine/web/page/ (the build writes
/// their bytes into a source of its own), so that nothing on disk is served but the font and
/// the audio files the game loaded.
class WebPage {
 public:
  static std::string_view html();
  static std::string_view script();
};

}  // namespace ov

#endif
