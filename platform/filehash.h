// The SHA-256 of a whole open file, through the system's libcrypto, which uses the processor's own
// SHA instructions where it has them.
#pragma once

#include <QByteArray>
#include <optional>

namespace platform {

struct FileDigest
{
    qint64 size = 0;
    QByteArray sha256; // 32 bytes
};

// Reads the file that fd is open on from its start to its end, wherever fd's position is. Nothing,
// with errno set, when it cannot be read.
std::optional<FileDigest> sha256Of(int fd);

} // namespace platform
