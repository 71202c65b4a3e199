#pragma once

#include <functional>
#include <vector>

// Runs body (index) in count child processes (fork) that start at the same moment: each
// waits until all exist. A child ends with the body's result as its exit code (0..255).
// Returns the codes in index order; a child that has not ended after timeoutMs is killed
// and gives -1, one that died of a signal gives -2. The body runs on the only thread of a
// child process: it must not use test assertions, only return what it saw.
std::vector<int> runInChildProcesses (int count, const std::function<int (int index)>& body, int timeoutMs);
