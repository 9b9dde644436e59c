#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

// A folder of a test's own, removed with everything in it at the end.
class TestFolder {
public:
    bool IsValid() const { return folder_.isValid(); }
    std::string Path(const std::string& name) const {
        return folder_.filePath(QString::fromStdString(name)).toStdString();
    }
    // Every name in it, hidden ones too, in name order: what a test leaves
    // behind shows here.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const QString& name :
             QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            names.push_back(name.toStdString());
        return names;
    }

private:
    QTemporaryDir folder_;
};
