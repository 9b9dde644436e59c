#pragma once

#include <string>

// The temporary files that stand in for a file being replaced are named
// ".orbivane-save-PID-XXXXXX" in the target's folder: the id of the process
// that writes it and six random letters or digits. A save holds a lock on
// its temporary file (an open file description lock, which another save in
// the same process meets too) for the file's whole life, so a file that
// nobody holds is one a killed save left; the id only tells people whose it
// was, since a process of another PID namespace (a container sharing the
// folder, another machine on NFS) has ids of its own.

// A fresh temporary name in the folder (which ends in '/'); safe to call from
// several threads at once.
std::string TemporaryNameIn(const std::string& folder);

// Takes the lock of a save on its temporary file, open for writing as `fd`;
// false when another holds it. On a file system without such locks there is
// nothing to take, which is no refusal.
bool HoldTemporary(int fd);

// Removes the temporary files in the folder that no save holds: only
// regular files with a name of exactly that form, which this process can
// open and lock; links, folders and files it cannot open are left alone.
void RemoveLeftoversIn(const std::string& folder);
