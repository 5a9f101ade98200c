// The engine's C entry as a host of another compiler meets it: the module opened by file name
// and the entry looked up by its C name, nothing of C++ crossing.
#include "platform/deep_links/deep_link_inbox.h"

#include <kelvara/engine_abi.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>

namespace {

class EngineEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_module = dlopen(KELVARA_APP_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_module, nullptr) << dlerror();
        m_entry = reinterpret_cast<KelvaraEngineEntry>(dlsym(m_module, KELVARA_ENGINE_ENTRY_NAME));
        ASSERT_NE(m_entry, nullptr) << dlerror();
    }
    void TearDown() override
    {
        if (m_module)
            dlclose(m_module);
    }

    KelvaraEngine filled()
    {
        const KelvaraHost host{KELVARA_ENGINE_ABI_VERSION, sizeof(KelvaraHost)};
        KelvaraEngine engine{};
        EXPECT_EQ(m_entry(&host, &engine), 0);
        return engine;
    }

    void *m_module = nullptr;
    KelvaraEngineEntry m_entry = nullptr;
};

TEST_F(EngineEntry, FillsEveryOperationOfItsVersion)
{
    const KelvaraEngine engine = filled();
    EXPECT_EQ(engine.abi_version, KELVARA_ENGINE_ABI_VERSION);
    EXPECT_EQ(engine.size, sizeof(KelvaraEngine));
    EXPECT_TRUE(engine.create_view && engine.view_window && engine.handle_top_level_message &&
                engine.deliver_command_line && engine.reload_fonts && engine.destroy_view);
    // The Qt application owns the loop on Linux.
    EXPECT_NE(engine.run_loop, nullptr);
}

TEST_F(EngineEntry, RefusesAHostItCannotServeAndLeavesTheTable)
{
    struct Case {
        const char *name;
        uint32_t version;
        uint32_t size;
    };
    for (const Case &c : {Case{"older", 0, sizeof(KelvaraHost)},
                          Case{"newer", KELVARA_ENGINE_ABI_VERSION + 1, sizeof(KelvaraHost)},
                          Case{"short", KELVARA_ENGINE_ABI_VERSION, 4}}) {
        SCOPED_TRACE(c.name);
        const KelvaraHost host{c.version, c.size};
        KelvaraEngine engine;
        std::memset(&engine, 0xab, sizeof engine);
        EXPECT_NE(m_entry(&host, &engine), 0);
        EXPECT_EQ(engine.abi_version, 0xababababu);
    }
    KelvaraEngine engine{};
    EXPECT_NE(m_entry(nullptr, &engine), 0);
}

// The texts arrive as UTF-8 and reach the application's inbox as they were, the host's own
// buffers gone by then; no Win32 message is taken from the host.
TEST_F(EngineEntry, AViewCarriesUtf8CommandLinesToTheApplication)
{
    const KelvaraEngine engine = filled();
    const char *start[] = {"--network-config", "/tmp/n.json"};
    void *view = engine.create_view(nullptr, 1280, 720, 2, start);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(engine.view_window(view), nullptr);
    int64_t result = 7;
    EXPECT_EQ(engine.handle_top_level_message(view, nullptr, 0x0010, 0, 0, &result), 0);
    EXPECT_EQ(result, 7);

    char link[] = "kelvara://room/x";
    char cyrillic[] = "\xd0\xba\xd0\xb5\xd0\xbb\xd1\x8c\xd0\xb2\xd0\xb0\xd1\x80\xd0\xb0";
    const char *later[] = {link, cyrillic};
    const auto before = kelvara::platform::DeepLinkInbox::instance().received().size();
    engine.deliver_command_line(view, 2, later);
    std::memset(link, 0, sizeof link);
    const auto &received = kelvara::platform::DeepLinkInbox::instance().received();
    ASSERT_EQ(received.size(), before + 1);
    EXPECT_EQ(received.last(),
              QStringList({QStringLiteral("kelvara://room/x"), QString::fromUtf8(cyrillic)}));
    engine.reload_fonts(view);
    engine.destroy_view(view);
}

} // namespace
