#pragma once

#include "local_backend.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvara::testing {

// Starts the local backend in-process on free ports of 127.0.0.1 for each test.
// Derive and override configure() to add services and routes before it starts.
class BackendFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual bool useTls() const { return true; }
    virtual void configure(backend::LocalBackend &) {}

    backend::LocalBackend &backend() { return *m_backend; }
    const backend::BackendAddresses &addresses() const { return m_addresses; }
    // Stops the backend (its servers go away as in a crash of the server process: every open
    // connection drops) and nothing listens until startAgain().
    void stopBackend();
    // A fresh backend on the same ports with the same CA, configured anew.
    void startAgain();
    // The throwaway CA's certificate, for clients that verify the backend.
    QByteArray caCertificatePem() const;

private:
    void startOn(const backend::BackendAddresses &ports);

    QTemporaryDir m_certificates;
    std::unique_ptr<backend::LocalBackend> m_backend;
    backend::BackendAddresses m_addresses;
};

} // namespace kelvara::testing
