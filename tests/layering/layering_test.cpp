#include "layering/include_edges.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace kelvara::testing {
namespace {

std::string joined(const std::vector<std::string> &lines)
{
    std::string out;
    for (const auto &line : lines)
        out += line + '\n';
    return out;
}

TEST(Layering, EveryIncludeOfTheAppFollowsTheModuleTable)
{
    const auto violations = includeViolations(KELVARA_APP_DIR);
    EXPECT_TRUE(violations.empty()) << joined(violations);
}

// A small tree with one include per case; only the wrong ones are reported.
TEST(Layering, ReportsWrongEdgesByFileAndInclude)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path app = dir.path().toStdString();
    const auto write = [&](const std::string &file, const std::string &include) {
        std::filesystem::create_directories((app / file).parent_path());
        std::ofstream(app / file) << "#pragma once\n#include \"" << include << "\"\n";
    };
    for (const char *header :
         {"base/a.h", "core/c.h", "models/m.h", "protocol/p.h", "features/chat/ui/u.h",
          "features/chat/state/s.h", "features/chat/data/d.h", "features/room/ui/r.h",
          "features/meeting_session/state/s.h", "features/participants/ui/p.h"})
        write(header, "none.h");

    write("models/up.h", "protocol/p.h");
    write("core/down.h", "base/a.h");
    write("features/chat/ui/across.h", "features/room/ui/r.h");
    write("features/chat/data/up.h", "features/chat/state/s.h");
    write("features/chat/ui/down.h", "features/chat/data/d.h");
    write("models/wire.h", "kelvara/v1/auth_service.pb.h");
    write("protocol/wire.h", "kelvara/v1/auth_service.pb.h");
    write("features/participants/ui/built.h", "features/meeting_session/state/s.h");
    write("features/participants/domain/up.h", "features/meeting_session/state/s.h");
    write("features/meeting_session/ui/back.h", "features/participants/ui/p.h");

    // Each expected line is one literal split over two lines.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    EXPECT_EQ(includeViolations(app),
              (std::vector<std::string>{
                  "features/chat/data/up.h: #include \"features/chat/state/s.h\" (data includes "
                  "state of its feature)",
                  "features/chat/ui/across.h: #include \"features/room/ui/r.h\" (feature chat "
                  "includes feature room)",
                  "features/meeting_session/ui/back.h: #include \"features/participants/ui/p.h\" "
                  "(feature meeting_session includes feature participants)",
                  "features/participants/domain/up.h: #include "
                  "\"features/meeting_session/state/s.h\" (domain includes state of feature "
                  "meeting_session)",
                  "models/up.h: #include \"protocol/p.h\" (edge models -> protocol is not in the "
                  "table)",
                  "models/wire.h: #include \"kelvara/v1/auth_service.pb.h\" (generated wire header "
                  "outside protocol)",
              }));
    // NOLINTEND(bugprone-suspicious-missing-comma)
}

} // namespace
} // namespace kelvara::testing
