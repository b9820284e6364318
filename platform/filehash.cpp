/*
 * Hashes a file through OpenSSL's EVP interface. It reads with pread from offset zero, so fd's own
 * position is neither used nor moved.
 */
#include "platform/filehash.h"

#include <openssl/evp.h>

#include <cerrno>
#include <memory>
#include <unistd.h>

namespace platform {

std::optional<FileDigest> sha256Of(int fd)
{
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // A context that cannot be made or started is reported as ENOMEM.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
        errno = ENOMEM;
        return std::nullopt;
    }
    // Large blocks: a book's database is a few megabytes, and each read is a system call.
    QByteArray block(1 << 18, Qt::Uninitialized);
    FileDigest digest;
    for (;;) {
        // The offset is the running byte count, so the loop needs no seek.
        const ssize_t got = ::pread(fd, block.data(), size_t(block.size()), off_t(digest.size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        EVP_DigestUpdate(context.get(), block.constData(), size_t(got));
        digest.size += got;
    }
    // Sized for the largest digest, then trimmed to the length EVP reports (32 for SHA-256).
    digest.sha256.resize(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(digest.sha256.data()), &length);
    digest.sha256.resize(int(length));
    return digest;
}

} // namespace platform
