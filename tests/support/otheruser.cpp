#include "tests/support/otheruser.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {
constexpr long kNobody = 65534;
}

void asAnotherUser(const std::function<void()>& what)
{
    std::thread([&what] {
        if (anotherUserAvailable()) {
            ASSERT_EQ(::syscall(SYS_setresgid, kNobody, kNobody, kNobody), 0);
            ASSERT_EQ(::syscall(SYS_setresuid, kNobody, kNobody, kNobody), 0);
        }
        what();
    }).join();
}

bool anotherUserAvailable()
{
    return ::geteuid() == 0;
}

} // namespace testsupport
