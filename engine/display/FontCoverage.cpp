/*
 * Answers which code points a font file maps to glyphs, using a FreeType library and one open
 * face. The library is made by the first open and reused by later ones, while each open replaces
 * the face. Queries treat a null face as a font that covers nothing.
 */
#include <orvik/display/FontCoverage.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace ov {

void FontCoverage::LibraryDeleter::operator()(FT_LibraryRec_* p_library) const {
  FT_Done_FreeType(p_library);
}

void FontCoverage::FaceDeleter::operator()(FT_FaceRec_* p_face) const { FT_Done_Face(p_face); }

FontCoverage::FontCoverage() = default;

FontCoverage::~FontCoverage() {
  face.reset();  // before the library it belongs to
}

bool FontCoverage::open(const std::string& font_file) {
  // Dropped before anything can fail, so a failed open never leaves the previous font answering.
  face.reset();
  if (!library) {
    FT_Library new_library = nullptr;
    if (FT_Init_FreeType(&new_library) != 0)
      return false;
    library.reset(new_library);
  }
  FT_Face new_face = nullptr;
  if (FT_New_Face(library.get(), font_file.c_str(), 0, &new_face) != 0)
    return false;
  face.reset(new_face);
  if (FT_Select_Charmap(new_face, FT_ENCODING_UNICODE) != 0) {
    face.reset();
    return false;
  }
  return true;
}

bool FontCoverage::covers(char32_t code_point) const {
  // FreeType returns index 0 for a character missing from the map.
  return face && FT_Get_Char_Index(face.get(), code_point) != 0;
}

std::vector<std::pair<char32_t, char32_t>> FontCoverage::ranges() const {
  std::vector<std::pair<char32_t, char32_t>> runs;
  if (!face)
    return runs;
  // FreeType sets the index to 0 past the last character, which ends the loop. Codes come in
  // ascending order, so comparing with the last run is enough: 65, 66, 68 give (65, 66) and (68,
  // 68).
  FT_UInt index = 0;
  for (FT_ULong code = FT_Get_First_Char(face.get(), &index); index != 0;
       code = FT_Get_Next_Char(face.get(), code, &index)) {
    auto code_point = static_cast<char32_t>(code);
    if (!runs.empty() && runs.back().second + 1 == code_point)
      runs.back().second = code_point;
    else
      runs.emplace_back(code_point, code_point);
  }
  return runs;
}

}  // namespace ov
