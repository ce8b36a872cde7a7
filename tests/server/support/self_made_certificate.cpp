/*
 * Makes a P-256 key and an X.509 certificate signed with that same key, then writes both as PEM
 * files into a folder that must already exist.
 */
#include "server/support/self_made_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>

namespace Crovask::Tests
{
SelfMadeCertificate::SelfMadeCertificate(const std::filesystem::path& folder)
    : Certificate(folder / "certificate.pem"), Key(folder / "key.pem")
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* x509 = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    // Starts a minute back, so that a slightly slower clock still finds it valid.
    X509_gmtime_adj(X509_getm_notBefore(x509), -60);
    X509_gmtime_adj(X509_getm_notAfter(x509), 24 * 60 * 60);
    X509_set_pubkey(x509, key);
    X509_NAME* name = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Subject and issuer are the same name, and signing comes last because the signature covers
    // all fields set before it.
    X509_set_issuer_name(x509, name);
    X509_sign(x509, key, EVP_sha256());
    FILE* certificateFile = std::fopen(Certificate.c_str(), "w");
    PEM_write_X509(certificateFile, x509);
    std::fclose(certificateFile);
    FILE* keyFile = std::fopen(Key.c_str(), "w");
    PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(keyFile);
    X509_free(x509);
    EVP_PKEY_free(key);
}
}
