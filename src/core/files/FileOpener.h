#pragma once

#include <QString>
#include <functional>

// Opens the table files of the program folder in the desktop's text editor
// (the "打开文件" buttons). The window owns one and hands it to the pages that
// open files; a test puts a recorder in place of the editor.
class FileOpener {
public:
    // What opening a file does, and whether the system could.
    using Open = std::function<bool(const QString& path)>;

    // A missing file is left to the editor; a system that cannot open the file
    // at all (no editor installed) throws AppError naming it.
    void openTableFile(const QString& fileName) const;

    // An empty function restores the desktop's editor.
    void setOpen(Open open) { m_open = std::move(open); }

private:
    Open m_open;
};
