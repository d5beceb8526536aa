#ifndef OV_CODE_PAGE_437_H
#define OV_CODE_PAGE_437_H

namespace ov {

/// The Unicode character of a glyph of code page 437, the IBM PC's, as its fonts draw it: the
/// control codes are the pictures the PC shows for them (1 is U+263A, a smiling face), and 0,
/// which such fonts leave empty, is a blank. 0 for a code beyond 255.
char32_t codePage437ToUnicode(unsigned code);

}  // namespace ov

#endif
