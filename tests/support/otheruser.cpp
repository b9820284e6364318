#include "tests/support/otheruser.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

void asUser(const Account& account, const std::function<void()>& what)
{
    std::thread([&account, &what] {
        if (anotherUserAvailable()) {
            // The groups first, while the thread may still set them; root's own must not stay.
            ASSERT_EQ(::syscall(SYS_setgroups, account.groups.size(), account.groups.data()), 0);
            ASSERT_EQ(::syscall(SYS_setresgid, account.gid, account.gid, account.gid), 0);
            ASSERT_EQ(::syscall(SYS_setresuid, account.uid, account.uid, account.uid), 0);
        }
        what();
    }).join();
}

void asAnotherUser(const std::function<void()>& what)
{
    asUser(kNobody, what);
}

bool anotherUserAvailable()
{
    return ::geteuid() == 0;
}

} // namespace testsupport
