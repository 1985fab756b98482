#pragma once

#include <QString>

namespace Orvo::Tests {

// Makes, in the folder, a certificate authority of its own ("ca.pem", "ca-key.pem") and a server certificate it
// signed for 127.0.0.1 ("cert.pem", its key "key.pem"), with openssl. Throws std::runtime_error when it cannot.
void makeTestCertificate(const QString& folder);

} // namespace Orvo::Tests
