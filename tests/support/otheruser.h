// Running a piece of a test as another user would, where file permissions bite.
#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

namespace testsupport {

// A user to run as: who, the primary group and the other groups the user is in.
struct Account
{
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups = {};
};
// The user "nobody", in no group but its own.
inline const Account kNobody{65534, 65534};

// Runs what on a thread of its own that, when the tests run as root, has given up root's rights
// for those of the account: credentials belong to threads, and the raw system calls change only
// this one's. Without root the thread is this user, for whom permissions bite already.
void asUser(const Account& account, const std::function<void()>& what);
// The same as nobody.
void asAnotherUser(const std::function<void()>& what);
// Whether asUser runs as a user other than this one.
bool anotherUserAvailable();

} // namespace testsupport
