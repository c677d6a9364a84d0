#pragma once

#include <system_error>

#include <QString>

namespace lumipane {

class Prompts;
class Options;

// File-system steps of the file operations. Each gives the system's error of a refusal, or no
// error. None of them loses data when it fails: a target is only replaced once its new content
// is complete on disk.
std::error_code removePictureFile(const QString &path);
// Replaces an existing target. Copying a file onto itself is refused and leaves it intact.
std::error_code copyFileReplacing(const QString &source, const QString &target);
// Refuses an existing target. Across file systems the source is removed only after the copy is
// complete and flushed; if the source cannot be removed the copy is taken back.
std::error_code moveFileTo(const QString &source, const QString &target);
// Both names lead to one file: the same absolute path, or the same file on disk.
bool sameFile(const QString &a, const QString &b);
// The system's own text for an error, at most 299 characters.
QString systemErrorText(std::error_code error);

// Delete, copy and move of one picture file with the confirmations of the settings; each
// reports whether it ran (false when the user declined before anything was attempted).
class PictureFileOperations
{
public:
    PictureFileOperations(Prompts &prompts, const Options &options);

    bool deletePictureFile(const QString &source);
    bool copyPictureFile(const QString &source, bool ask);
    bool movePictureFile(const QString &source, bool ask);
    // Shows the text of the last refused file-system step in the error box.
    void showLastSystemError();

private:
    bool failed(std::error_code error);

    Prompts &m_prompts;
    const Options &m_options;
    std::error_code m_lastError;
};

} // namespace lumipane
