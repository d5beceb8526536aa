# Writes OUTPUT, the definition of ov::WebPage, holding the bytes of HTML and SCRIPT:
#   cmake -DHTML=... -DSCRIPT=... -DOUTPUT=... -P EmbedWebPage.cmake
function(orvik_bytes path variable)
  file(READ ${path} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  set(${variable} "${bytes}" PARENT_SCOPE)
endfunction()
orvik_bytes(${HTML} html_bytes)
orvik_bytes(${SCRIPT} script_bytes)
file(WRITE ${OUTPUT}.new "// Written by cmake/EmbedWebPage.cmake from engine/web/page/.
#include <orvik/web/WebPage.h>

namespace ov {

namespace {

const char page_html[] = {${html_bytes}};
const char page_script[] = {${script_bytes}};

}  // namespace

std::string_view WebPage::html() { return std::string_view(page_html, sizeof page_html); }

std::string_view WebPage::script() { return std::string_view(page_script, sizeof page_script); }

}  // namespace ov
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
