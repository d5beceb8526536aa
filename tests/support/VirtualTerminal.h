#ifndef OV_TEST_VIRTUAL_TERMINAL_H
#define OV_TEST_VIRTUAL_TERMINAL_H

#include <memory>
#include <string>

struct VTerm;
struct VTermScreen;

namespace ovtest {

/// A terminal emulated by libvterm, its screen read back cell by cell.
class VirtualTerminal {
 public:
  VirtualTerminal(int columns = 100, int rows = 40);

  /// Takes bytes as the terminal would; fails the current test when libvterm leaves some.
  void write(const std::string& bytes);

  /// The cell as "code-point fg/bg", a colour as "#index", "r,g,b" or "default".
  std::string cell(int column, int row) const;

 private:
  std::unique_ptr<VTerm, void (*)(VTerm*)> vt;
  VTermScreen* screen = nullptr;
};

}  // namespace ovtest

#endif
