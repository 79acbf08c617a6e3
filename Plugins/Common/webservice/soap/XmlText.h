#pragma once

#include <string>

struct soap;

namespace XmlText {

// Writes `text` (UTF-8, every byte up to its size, zeros included) as the content of an
// element. Only characters that XML 1.0 allows go out: every other one (the C0 controls
// other than tab, line feed and carriage return, U+FFFE, U+FFFF, and every byte sequence
// that is not well-formed UTF-8, among them encoded surrogates) is replaced by U+FFFD, so
// a strict reader accepts the request and the rest of the text arrives whole. "&", "<"
// and ">" are escaped; tab and line feed go out raw, carriage return and DEL as character
// references, as the runtime's own text writer writes element content. Each of them reads
// back as itself. Returns 0 or the context's error.
int write(struct soap *soap, const std::string &text);

} // namespace XmlText
