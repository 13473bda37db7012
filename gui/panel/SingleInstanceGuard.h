// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <filesystem>
#include <string>

namespace kivo::gui {

// One panel per device: the first panel for a port and ini file listens on a local socket
// named after them, a later one for the same pair only knocks on it, which asks the first to
// come to the front, and then leaves. A panel for another port, or another ini file, has a
// socket of its own.
class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    // Guards the panel for `port` and `ini`, with its socket in this user's runtime folder.
    SingleInstanceGuard(const std::string& port, const std::filesystem::path& ini,
                        QObject* parent = nullptr);

    // The socket's path for `port` and `ini`; empty, with `error` saying why, when the
    // runtime folder is refused.
    static QString socketPath(const std::string& port, const std::filesystem::path& ini,
                              std::string& error);

    // True when no other panel runs (this one now answers knocks); false when another one
    // does and has been asked to come to the front. A socket or folder that is not the
    // user's own is never knocked on nor taken over: the panel runs unguarded and says why.
    bool claim();

    // Why the panel runs unguarded; empty when it is guarded.
    const std::string& refusal() const { return refusal_; }

Q_SIGNALS:
    void activationRequested();

private:
    void answerKnocks();
    // Why the file at the socket's path must be left alone; empty when it may be used.
    std::string foreignSocket() const;

    // Set before the path, which is worked out into it.
    std::string refusal_;
    QString path_;
    QLocalServer server_;
};

} // namespace kivo::gui
