#include "internal/update/release_signature.h"

namespace updater {

// The System Root CA of the release signing hierarchy. Its private key is held offline by the
// release pipeline; --root-ca-file replaces this anchor for tests and controlled migrations.
const char* const kBuiltInSystemRootPem = R"PEM(-----BEGIN CERTIFICATE-----
MIIBzzCCAXWgAwIBAgIUOgOsabPuPo6NTcOkAQS6BfTxGoQwCgYIKoZIzj0EAwIw
NTERMA8GA1UECgwIQnJpdmFudGExIDAeBgNVBAMMF0JyaXZhbnRhIFN5c3RlbSBS
b290IENBMB4XDTI2MTIxNzE4MjgxN1oXDTQ2MTIxMjE4MjgxN1owNTERMA8GA1UE
CgwIQnJpdmFudGExIDAeBgNVBAMMF0JyaXZhbnRhIFN5c3RlbSBSb290IENBMFkw
EwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAENDzrXjHVKzoepadt26CEcR0s3/TZc3jD
5wxGGKXoEgpW/JczQvxB1wdTAMrp3C4DYvy93W4SnO63z+tkZQ68JqNjMGEwHQYD
VR0OBBYEFKP5ZD1tUvTphXHLSDWe9W/7yEMaMB8GA1UdIwQYMBaAFKP5ZD1tUvTp
hXHLSDWe9W/7yEMaMA8GA1UdEwEB/wQFMAMBAf8wDgYDVR0PAQH/BAQDAgEGMAoG
CCqGSM49BAMCA0gAMEUCIAcwU1TlRHgryDNbMrYUZOiKCI31nzO/KVpnOA9ENV0c
AiEAp5hY564gzmjahcm5XSy6cp/mSPh3kkFBCzJ7GEdcHbo=
-----END CERTIFICATE-----
)PEM";

} // namespace updater
