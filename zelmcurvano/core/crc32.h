#pragma once
// The CRC-32 of zlib and gzip (reflected polynomial 0xEDB88320), the same
// value zlib's crc32() gives, folded with carry-less multiplies where the
// processor has them: the workspace seal checksums every member it names,
// tens of megabytes, at the end of a command.
#include <cstddef>
#include <cstdint>

namespace core {

// crc: the checksum of the bytes before (0 for none).
uint32_t crc32(uint32_t crc, const void* data, size_t size);

} // namespace core
