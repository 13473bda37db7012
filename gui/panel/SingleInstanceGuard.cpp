// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/panel/SingleInstanceGuard.h"

#include "core/link/RuntimeFolder.h"

#include <QLocalSocket>

#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace kivo::gui {
namespace {

constexpr int knockTimeoutMs = 1000;

} // namespace

// refusal_ is declared before path_, so it exists when socketPath writes a runtime-folder refusal
// into it. Nothing listens until claim().
SingleInstanceGuard::SingleInstanceGuard(const std::string& port, const std::filesystem::path& ini,
                                         QObject* parent)
    : QObject(parent), path_(socketPath(port, ini, refusal_))
{
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstanceGuard::answerKnocks);
}

QString SingleInstanceGuard::socketPath(const std::string& port, const std::filesystem::path& ini,
                                        std::string& error)
{
    const std::string folder = runtimeFolder(error);
    if (folder.empty())
        return {};
    std::error_code ec;
    const std::filesystem::path iniFile = std::filesystem::weakly_canonical(ini, ec);
    // The newline keeps the port and ini parts apart. The ini path is resolved where that works
    // and taken as given when it fails, so the same port and ini file name one socket however the
    // path was typed.
    const std::string key = canonicalPortName(port) + '\n' + (ec ? ini : iniFile).string();
    return QString::fromStdString(folder + "/" + hashedFileName("panel-", key) + ".socket");
}

std::string SingleInstanceGuard::foreignSocket() const
{
    struct stat status {};
    // lstat judges a symbolic link at the path as the link itself, so it is refused as not a
    // socket. A missing file makes lstat fail, and it counts as usable.
    if (::lstat(path_.toLocal8Bit().constData(), &status) != 0)
        return {};
    if (status.st_uid != ::geteuid())
        return "Cannot use the panel socket " + path_.toStdString() +
               ": it belongs to another user.";
    if (!S_ISSOCK(status.st_mode))
        return "Cannot use the panel socket " + path_.toStdString() + ": it is not a socket.";
    return {};
}

bool SingleInstanceGuard::claim()
{
    // A refusal already set by socketPath is kept, and the file is then not examined.
    if (refusal_.empty())
        refusal_ = foreignSocket();
    if (!refusal_.empty()) {
        std::cerr << "kivo: " << refusal_
                  << " A second panel for this port will not find this one.\n";
        // Returning true lets this panel run as if it were the first, only unguarded.
        return true;
    }
    QLocalSocket knock;
    knock.connectToServer(path_);
    // The connection alone is the knock: the listening panel's answerKnocks raises its activation
    // without reading anything.
    if (knock.waitForConnected(knockTimeoutMs)) {
        knock.disconnectFromServer();
        return false;
    }
    // Nobody answered: a socket left behind by a panel that crashed must not lock us out.
    QLocalServer::removeServer(path_);
    // A panel that cannot listen still runs; it just cannot be found by the next one.
    if (!server_.listen(path_))
        qWarning("kivo: cannot listen on %s: %s", qPrintable(path_),
                 qPrintable(server_.errorString()));
    return true;
}

void SingleInstanceGuard::answerKnocks()
{
    // One newConnection may stand for several waiting knocks, so all pending sockets are drained,
    // each raising activationRequested once.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        // The connection itself is the request; nothing is read from it.
        socket->close();
        socket->deleteLater();
        Q_EMIT activationRequested();
    }
}

} // namespace kivo::gui
