// Running a piece of a test as another user would, where file permissions bite.
#pragma once

#include <functional>

namespace testsupport {

// Runs what on a thread of its own that, when the tests run as root, has given up root's rights
// for those of the user "nobody": credentials belong to threads, and the raw system calls change
// only this one's. Without root the thread is this user, for whom permissions bite already.
void asAnotherUser(const std::function<void()>& what);
// Whether asAnotherUser runs as a user other than this one.
bool anotherUserAvailable();

} // namespace testsupport
