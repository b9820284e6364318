/*
 * Decides whose files in a folder others may write can be trusted, opens new files there to the
 * folder's writers, and explains a failed replace by naming what stands there and whose it is.
 */
#include "platform/sharedfolder.h"

#include "platform/filedescriptor.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace platform {

bool trustsOwner(const struct stat& folder, uid_t owner, std::initializer_list<uid_t> keepers)
{
    // Only the sticky bit keeps a folder's writers from swapping each other's entries; without it
    // any writer could have replaced the file anyway, so refusing gains nothing.
    if (owner == ::geteuid() || (folder.st_mode & S_ISVTX) == 0 || owner == folder.st_uid)
        return true;
    for (const uid_t keeper : keepers) {
        if (owner == keeper)
            return true;
    }
    return false;
}

bool shareWithFolderWriters(int fd, const struct stat& folder)
{
    // Example: a folder of mode 1777 gives 0666; one of mode 0775 gives 0660.
    mode_t mode = 0600;
    if (folder.st_mode & S_IWGRP)
        mode |= 0060;
    if (folder.st_mode & S_IWOTH)
        mode |= 0006;
    // A folder with the setgid bit gives its group already; elsewhere the creator's own group would
    // lock the folder's other writers out.
    const bool grouped =
        (folder.st_mode & (S_ISGID | S_IWGRP)) != S_IWGRP || ::fchown(fd, uid_t(-1), folder.st_gid) == 0;
    return ::fchmod(fd, mode) == 0 && grouped; // the mode past the umask
}

QString userName(uid_t uid)
{
    struct passwd entry
    {
    };
    struct passwd* found = nullptr;
    // A fixed 16384-byte buffer; where the entry needs more, getpwuid_r fails and the number is
    // shown instead.
    QByteArray buffer(16384, Qt::Uninitialized);
    if (::getpwuid_r(uid, &entry, buffer.data(), size_t(buffer.size()), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

QString describeEntry(const struct stat& entry)
{
    static const struct
    {
        mode_t type;
        const char16_t* kind;
    } kKinds[] = {
        {S_IFREG, u"文件"},     {S_IFDIR, u"文件夹"},  {S_IFLNK, u"符号链接"},
        {S_IFIFO, u"命名管道"}, {S_IFSOCK, u"套接字"},
    };
    // Character and block devices match none of the kinds below and keep this default.
    QString kind = QStringLiteral("设备文件");
    for (const auto& [type, name] : kKinds) {
        if ((entry.st_mode & S_IFMT) == type)
            kind = QString::fromUtf16(name);
    }
    return QStringLiteral("用户 %1 的%2").arg(userName(entry.st_uid), kind);
}

QString replaceFailureText(int folder, const QByteArray& name, int errorNumber)
{
    struct stat found
    {
    };
    // Only permission errors get the entry looked up, without following a link, so the message
    // names a link itself rather than its target.
    if ((errorNumber == EPERM || errorNumber == EACCES || errorNumber == EISDIR) &&
        ::fstatat(folder, name.constData(), &found, AT_SYMLINK_NOFOLLOW) == 0)
        return QStringLiteral("%1 是%2，本用户不能替换它（%3）")
            .arg(QFile::decodeName(name), describeEntry(found), systemErrorText(errorNumber));
    return systemErrorText(errorNumber);
}

} // namespace platform
