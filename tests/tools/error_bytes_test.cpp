// The batch tool writes an error's text as the bytes it holds: a NUL from a
// scene file's line stands in its error: line as it stood in the file.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

TEST(BatchErrorLineTest, WritesANulOfTheMessageAsItIs) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string scene = folder.filePath("nul.kro").toStdString();
    std::ofstream(scene, std::ios::binary) << Bytes("KIRO C++v.1\ncircle:\n1\0\n0\n0\n0\n0\n\n");

    QProcess batch;
    batch.setWorkingDirectory(folder.path());
    batch.start(ORBIVANE_BATCH, {"-"});
    ASSERT_TRUE(batch.waitForStarted());
    batch.write(QByteArray::fromStdString("load " + scene + "\n"));
    batch.closeWriteChannel();
    ASSERT_TRUE(batch.waitForFinished(30000));
    EXPECT_EQ(batch.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(batch.readAllStandardError().toStdString(),
              Bytes("error: '1\0' is not a valid floating point value.\n"
                    "where: nul.kro, line 3: the radius of circle 0\n"));
}

}  // namespace
