#pragma once
#include <QDir>
#include <QString>

namespace vorna::test {

// The test run puts the temporary folder (TMPDIR) in memory when the machine
// has room there, so that the tests' commits wait for no disk. The tests about
// files on disk -- copies, read-only files, files an earlier version made --
// make their folders on the build's disk instead, through this template.
inline QString onDiskFolderTemplate()
{
    const QString root = QStringLiteral(VORNA_TEST_DISK_DIR);
    QDir().mkpath(root);
    return root + QStringLiteral("/XXXXXX");
}

// Passed to a fixture whose folder must be on disk.
struct OnDisk {};

}  // namespace vorna::test
