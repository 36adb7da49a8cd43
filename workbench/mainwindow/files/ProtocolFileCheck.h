#pragma once

#include <QString>

#include <memory>
#include <optional>

class TZERProgramFile;

// Why the main program refuses to open a file: the key of the message in the main
// window's table and the help context of the message box.
struct TFileRefusal
{
    TFileRefusal() = default;
    TFileRefusal(const QString &messageKey, int helpContext, const QString &message = QString())
        : MessageKey(messageKey), HelpContext(helpContext), Message(message)
    {
    }

    QString MessageKey;
    int HelpContext = 0;
    // The message itself, when it is not the text of MessageKey (a file that cannot be
    // read or is too large: the probe's reason).
    QString Message;

    bool operator==(const TFileRefusal &) const = default;
};

// The refusal of a file by its probe alone, in this order: a missing file, a file
// that cannot be read or is too large, an unknown format, a system file (the default-values file), an old v1.x file, a
// protocol file of a newer major version, and a file of the family's generic format;
// none for a file that may be inspected further.
std::optional<TFileRefusal> ProbeRefusal(const QString &fileName);

// What the file check asks the user.
class TFileCheckQuestions
{
public:
    virtual ~TFileCheckQuestions() = default;
    virtual void ShowRefusal(const QString &fileName, const TFileRefusal &refusal) = 0;
    // The file is read-only: open it anyway?
    virtual bool ConfirmReadOnly(const QString &fileName) = 0;
    // No session holds a Rorschach protocol: the session (its index in the person's
    // session names, CR LF separated; preselected 0) that gets one; false when cancelled.
    virtual bool SelectSession(const QString &sessionNames, int &index) = 0;
};

// The check that every file passes before the main window opens it. A file that
// passes may still need a Rorschach protocol: SessionForProtocol names the session
// that is to get one when the file is built. The check itself never writes the file.
struct TFileCheckResult
{
    bool Accepted = false;
    int SessionForProtocol = -1;
};

// Probes the file, asks about a read-only file, inspects the content for a Rorschach
// protocol and asks for a session when none holds one. A file whose content cannot be
// read raises the loader's error.
TFileCheckResult CheckProtocolFileContent(const QString &fileName, TFileCheckQuestions &questions);

// The file as the main window opens it: loaded when it exists (and open is true), else
// new under that name (an empty name gives a new file without a name); marked as the system file when
// it is the default-values file; an old file version brought up to the current
// description; signed by the program's version. When sessionForProtocol names a
// session, it gets a new Rorschach protocol and the file is left modified; otherwise
// it is unmodified. When the current session holds no Rorschach protocol, the first
// session that holds one becomes current, with its default scoring; a file in which
// no session holds one raises an error.
std::unique_ptr<TZERProgramFile> BuildProtocolFile(const QString &fileName, const QString &defaultFileName,
                                                   const QString &programVersion, int sessionForProtocol = -1,
                                                   bool open = true);
