#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace skyramp::files {

// Writes `bytes` to `file` (replacing it, or appending), checked through to the close: a full
// disk, /dev/full or a vanished folder gives a message naming the file and the reason, never a
// silently truncated file. Empty when it all reached the file.
std::string writeFile(const std::string& file, std::string_view bytes, bool append = false);

// The reason of the last failed C library call, for messages ("No space left on device").
std::string lastSystemError();

// Closes `f` and says whether every byte written to it reached the file: a write error noted
// by the stream, or one that shows only when the last buffer is flushed at the close.
bool closeChecked(std::FILE* f);

} // namespace skyramp::files
