// Maps the program's own file names to paths on disk.
// The program names its data files Windows-style ("\data\openzk\config.txt", "data\sound\x.wav");
// one resolver turns them into paths below the current folder, trying the exact (lower-case)
// name first and then a case-insensitive match per path component.
#pragma once
#include <string>

namespace paths {

// The path on disk for a program name; when nothing matches, the cleaned path as written.
std::string resolve(const std::string& programName);
// The same below a base folder (empty: the current folder); the base itself is taken as it is.
std::string resolveBelow(const std::string& base, const std::string& programName);
// Backslashes to slashes, a leading separator removed, doubled separators collapsed.
std::string clean(const std::string& programName);
// Joins two path parts with one '/'.
std::string join(const std::string& a, const std::string& b);
// Folder, file name and extension parts of a path ("a/b/c.txt" -> "a/b", "c.txt", ".txt").
std::string folderOf(const std::string& path);
std::string fileNameOf(const std::string& path);
std::string extensionOf(const std::string& path);

}  // namespace paths
