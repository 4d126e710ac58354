#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "cloud/records.h"

namespace pg::test {

struct Request;
struct Response;

// What the server does to the requests for files and folders, until it is told otherwise.
enum class CloudFault {
    None,
    Stall,        // never answers
    StallBody,    // sends half of a file, then nothing
    CutBody,      // hangs up halfway through a file, in either direction
    IgnoreRange,  // sends a whole file where a part was asked for
    Full,         // has no room for an upload
    Forbidden,    // answers 403 to all but a GET
    Trickle,      // sends each answer a byte at a time, never silent for long
    Endless,      // sends each answer's head, then a body that never ends
};

// Dropbox, Google Drive and OneDrive on one loopback port, and a folder for iCloud. It keeps each service's files,
// checks keys, PKCE and tokens as they do, and gives listings in small pages. It serves from the main event loop.
//
//     CloudServer server;
//     server.storeParameters();  // before the program starts; or cloud.setParameters(server.parameters())
//     server.actAsBrowser();     // after anything else that takes over URLs
class CloudServer : public QObject {
    Q_OBJECT

public:
    static constexpr char kDisplayName[] = "Ada Reader";
    static constexpr char kEmail[] = "ada@example.org";
    static constexpr int kPageSize = 3;

    CloudServer();
    ~CloudServer() override;

    // The keys and addresses with which a cloud controller talks to this server.
    QVariantMap parameters() const;
    // Writes them into the program's settings.
    void storeParameters() const;

    // From now on, a page that the program opens in the browser is given to `visit`.
    void actAsBrowser();
    // Whether the user agrees on the sign-in page, as they do at first.
    void setConsent(bool agrees);
    void setFault(CloudFault fault);
    // From now on, each answer's body goes out as `change` leaves it.
    void tamper(std::function<QByteArray(const QByteArray&)> change);
    // From now on, each answer goes out as `change` leaves it, head and body; it sees the request too.
    void tamperWithAnswers(std::function<void(const Request&, Response&)> change);
    // Ends the access tokens given so far; revoking ends the refresh tokens too.
    void expireTokens();
    void revokeTokens();

    // Makes the folders on the way too.
    void putFile(CloudClass cloudClass, const QString& path, const QByteArray& content);
    std::optional<QByteArray> file(CloudClass cloudClass, const QString& path) const;
    // The names in a folder, sorted.
    QStringList names(CloudClass cloudClass, const QString& folder) const;
    QString containerFolder() const;

    // A line for each request so far: its method, its path and, if it had one, its range.
    QStringList requests() const;

public slots:
    // Loads a page and follows its redirects, as a browser would.
    void visit(const QUrl& page);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace pg::test
