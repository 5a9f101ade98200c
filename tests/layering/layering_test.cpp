/*
 * Checks the layering rules twice over: on the real application tree, where no violation may be
 * found, and on small planted trees, where the exact report is known. The planted cases show that
 * the checkers do notice forbidden edges, without which an empty report on the real tree would
 * prove little. Tree writes the planted files to a temporary folder; includeViolations and
 * linkViolations then run on it just as they do on the real one. The real paths come in as macros
 * that the build must define.
 */
#include "layering/include_edges.h"
#include "layering/link_edges.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace kelvara::testing {
namespace {

// Puts each violation on its own line of the failure message.
std::string joined(const std::vector<std::string> &lines)
{
    std::string out;
    for (const auto &line : lines)
        out += line + '\n';
    return out;
}

// A tree under a temporary folder, written a file at a time.
class Tree {
public:
    // EXPECT rather than ASSERT, since the fatal form returns from the function and cannot be used
    // in a constructor.
    Tree() { EXPECT_TRUE(m_dir.isValid()); }

    // Valid as long as this Tree lives, because the folder is removed with it.
    [[nodiscard]] std::filesystem::path root() const { return m_dir.path().toStdString(); }

    void write(const std::string &file, const std::string &text) const
    {
        // An ofstream does not create missing folders, so they are made first. Writing to the same
        // name again replaces the text.
        std::filesystem::create_directories((root() / file).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a checker reads it.
        std::ofstream(root() / file) << text;
    }

private:
    // Deletes the folder and its files when destroyed.
    QTemporaryDir m_dir;
};

TEST(Layering, EveryIncludeOfTheAppFollowsTheTable)
{
    const auto violations = includeViolations(KELVARA_APP_DIR);
    EXPECT_TRUE(violations.empty()) << joined(violations);
}

TEST(Layering, EveryLinkOfTheAppFollowsTheTable)
{
    const auto links = readLinkGraph(KELVARA_MODULE_LINKS);
    // Guards against a graph that was read as empty or in another form, which could make the check
    // below meaningless. ASSERT ends the test here, so the message names the input file instead of
    // listing follow-on violations.
    ASSERT_TRUE(links.contains("kelvara_feature_chat") && links.contains("app"))
        << "no links read from " << KELVARA_MODULE_LINKS;
    const auto violations = linkViolations(KELVARA_APP_DIR, links, KELVARA_QT_HEADERS);
    EXPECT_TRUE(violations.empty()) << joined(violations);
}

// One file with one include, in a tree that holds what it includes; the violation reported, or
// nothing when the edge is allowed.
struct PlantedInclude {
    // Path under the tree's root; its folders decide which row, feature and layer the include
    // comes from.
    std::string file;
    std::string include;
    // Path of the file to create as the target, or empty for a header from outside the tree, such
    // as a wire header.
    std::string included;
    // The reason as it stands between the parentheses of the report; empty means that no violation
    // is expected.
    std::string why;
};

// Makes every row below a test of its own with a fresh Tree, so no planted file can affect another
// case.
class PlantedIncludes : public ::testing::TestWithParam<PlantedInclude> {};

TEST_P(PlantedIncludes, AreReportedWithTheirEdge)
{
    const auto &planted = GetParam();
    Tree tree;
    // The target is really created, because the lookup beside the including file accepts existing
    // files alone. It holds no include, so it adds no violation itself.
    if (!planted.included.empty())
        tree.write(planted.included, "#pragma once\n");
    tree.write(planted.file, "#pragma once\n" + planted.include + "\n");

    // The whole line is rebuilt, for example "models/up.h: #include "protocol/p.h" (edge models ->
    // protocol is not in the table)". The include must therefore be written in the plain form that
    // includesOf produces, with one space and no trailing comment.
    const auto expected = planted.why.empty()
                              ? std::vector<std::string>{}
                              : std::vector<std::string>{planted.file + ": " + planted.include +
                                                         " (" + planted.why + ')'};
    // Comparing the full list also fails on a violation too many, not just on a missing one.
    EXPECT_EQ(includeViolations(tree.root()), expected);
}

// Several rows come in pairs that mark where a rule ends. models may include
// platform/media/media_types.h but not media_room.h beside it, so a single header is allowed, not
// the module. participants may include meeting_session but not the other way round, and even in
// the allowed direction the layer order holds: ui may reach state, domain may not. The same gRPC
// header is refused in protocol/grpc and allowed in protocol/backend/grpc. A change to the tables
// that moves one of these limits has to change its row here too.
INSTANTIATE_TEST_SUITE_P(
    Layering, PlantedIncludes,
    ::testing::Values(
        // Ways around the table.
        PlantedInclude{"core/c.h", "#include <features/chat/ui/u.h>", "features/chat/ui/u.h",
                       "edge core -> features is not in the table"},
        PlantedInclude{"core/store/c.cpp", "#include \"../../features/chat/ui/u.h\"",
                       "features/chat/ui/u.h", "edge core -> features is not in the table"},
        PlantedInclude{"features/chat/data/d.cpp", "#include <grpcpp/channel.h>", "",
                       "edge feature data -> wire is not in the table"},
        PlantedInclude{"features/chat/state/s.cpp", "#include <google/protobuf/message.h>", "",
                       "edge feature state -> wire is not in the table"},
        PlantedInclude{"features/meeting_session/state/s.cpp",
                       "#include \"platform/media/livekit/livekit_media_room.h\"",
                       "platform/media/livekit/livekit_media_room.h",
                       "edge feature state -> media_engine is not in the table"},
        PlantedInclude{"features/chat/state/s.h", "#include \"../ui/u.h\"", "features/chat/ui/u.h",
                       "state includes ui of its feature"},
        PlantedInclude{"features/chat/ui/u.h", "#include \"protocol/p.h\"", "protocol/p.h",
                       "edge feature ui -> protocol is not in the table"},
        PlantedInclude{"ui_kit/k.h", "#include <protocol/p.h>", "protocol/p.h",
                       "edge ui_kit -> protocol is not in the table"},
        PlantedInclude{"chat_kit/k.h", "#include \"protocol/p.h\"", "protocol/p.h",
                       "edge chat_kit -> protocol is not in the table"},
        PlantedInclude{"models/m.h", "#include \"platform/media/media_room.h\"",
                       "platform/media/media_room.h",
                       "edge models -> platform is not in the table"},
        PlantedInclude{"models/wire.h", "#include \"kelvara/v1/auth_service.pb.h\"", "",
                       "edge models -> wire is not in the table"},
        PlantedInclude{"platform/media/media_engine_loader.cpp",
                       "#include \"platform/media/system/system_media_engine.h\"",
                       "platform/media/system/system_media_engine.h",
                       "edge platform -> media_engine is not in the table"},
        PlantedInclude{"composition/c.cpp",
                       "#include \"protocol/backend/grpc/grpc_channel_clients.h\"",
                       "protocol/backend/grpc/grpc_channel_clients.h",
                       "edge composition -> protocol_backend is not in the table"},
        PlantedInclude{"protocol/grpc/p.h", "#include <grpcpp/channel.h>", "",
                       "edge protocol -> wire is not in the table"},
        PlantedInclude{"models/up.h", "#include \"protocol/p.h\"", "protocol/p.h",
                       "edge models -> protocol is not in the table"},
        PlantedInclude{"entry/e.cpp", "#include \"features/chat/ui/u.h\"", "features/chat/ui/u.h",
                       "edge entry -> features is not in the table"},
        PlantedInclude{"features/chat/ui/across.h", "#include \"features/room/ui/r.h\"",
                       "features/room/ui/r.h", "feature chat includes feature room"},
        PlantedInclude{"features/chat/data/up.h", "#include \"../state/s.h\"",
                       "features/chat/state/s.h", "data includes state of its feature"},
        PlantedInclude{"features/participants/domain/up.h",
                       "#include \"features/meeting_session/state/s.h\"",
                       "features/meeting_session/state/s.h",
                       "domain includes state of feature meeting_session"},
        PlantedInclude{"features/meeting_session/ui/back.h",
                       "#include \"features/participants/ui/p.h\"", "features/participants/ui/p.h",
                       "feature meeting_session includes feature participants"},
        // Allowed edges.
        PlantedInclude{"protocol/backend/grpc/b.cpp", "#include <grpcpp/channel.h>", "", ""},
        PlantedInclude{"core/down.h", "#include <base/a.h>", "base/a.h", ""},
        PlantedInclude{"models/m.h", "#include \"platform/media/media_types.h\"",
                       "platform/media/media_types.h", ""},
        PlantedInclude{"protocol/backend/wire.h", "#include \"kelvara/v1/auth_service.pb.h\"", "",
                       ""},
        PlantedInclude{"platform/media/livekit/room.cpp", "#include <livekit/livekit_signal.pb.h>",
                       "", ""},
        PlantedInclude{"chat_kit/k.h", "#include \"ui_kit/k.h\"", "ui_kit/k.h", ""},
        PlantedInclude{"features/chat/ui/down.h", "#include \"features/chat/data/d.h\"",
                       "features/chat/data/d.h", ""},
        PlantedInclude{"features/chat/ui/beside.h", "#include \"sibling.h\"",
                       "features/chat/ui/sibling.h", ""},
        PlantedInclude{"features/participants/ui/built.h",
                       "#include \"features/meeting_session/state/s.h\"",
                       "features/meeting_session/state/s.h", ""}));

// Links against a small tree: each refused or idle link is named, the used and
// allowed ones are not.
TEST(Layering, ReportsLinksTheTableRefusesOrNothingUses)
{
    // The files below supply the includes and links.dot supplies the links; a report arises where
    // the two disagree or the table refuses the edge.
    Tree tree;
    tree.write("base/b.h", "#pragma once\n#include <QString>\n");
    tree.write("core/c.h", "#pragma once\n#include \"base/b.h\"\n");
    // This include has a matching link in the graph, so the refusal by the table is the one thing
    // left to report.
    tree.write("protocol/p.h", "#pragma once\n#include \"ui_kit/k.h\"\n");
    // Includes core directly and reaches base just through it. The link from ui_kit to base is
    // therefore expected as unused: an indirect include does not justify a link.
    tree.write("ui_kit/k.h", "#pragma once\n#include \"core/c.h\"\n#include <QWidget>\n");
    tree.write("features/chat/ui/u.cpp", "#include \"ui_kit/k.h\"\n");
    // The graph has no link from chat to protocol, so this line causes the "included but not
    // linked" report.
    tree.write("features/chat/state/s.cpp", "#include \"protocol/p.h\"\n");
    // A second tree plays the Qt include folder, with one folder a module. The files can be empty,
    // as the names are what the includes refer to.
    Tree qt;
    qt.write("QtCore/QString", "");
    qt.write("QtWidgets/QWidget", "");
    // Present here but included by no source, which makes the Qt6::Pdf link an unused one.
    qt.write("QtPdf/QPdfDocument", "");
    // As `cmake --graphviz` writes it: a legend, then one line a link.
    tree.write("links.dot", R"(digraph "links" {
subgraph clusterLegend {
  legendNode0 -> legendNode1 [ style = solid ];
}
    "node0" [ label = "kelvara_base", shape = octagon ];
    "node0" -> "node1" [ style = dotted ] // kelvara_base -> Qt6::Core
    "node2" -> "node0" // kelvara_core -> kelvara_base
    "node4" -> "node5" // kelvara_protocol -> kelvara_ui_kit
    "node5" -> "node2" // kelvara_ui_kit -> kelvara_core
    "node5" -> "node0" // kelvara_ui_kit -> kelvara_base
    "node5" -> "node6" // kelvara_ui_kit -> Qt6::Widgets
    "node7" -> "node5" // kelvara_feature_chat -> kelvara_ui_kit
    "node7" -> "node8" // kelvara_feature_chat -> kelvara_chat_kit
    "node7" -> "node9" // kelvara_feature_chat -> Qt6::Pdf
    "node7" -> "node10" // kelvara_feature_chat -> QCoro6::WebSockets
    "node7" -> "node11" // kelvara_feature_chat -> somewhere::unknown
}
)");
    // Names the same folder as `tree`, so it must not be used after `tree` is gone.
    const std::filesystem::path app = tree.root();
    const auto links = readLinkGraph(app / "links.dot");
    // The graph is already in memory; removing the file leaves just the planted sources in the
    // tree that is checked next.
    std::filesystem::remove(app / "links.dot");

    // The order is part of the expectation: plain byte order puts capitals first, so "QCoro6" and
    // "Qt6" come before "kelvara_chat_kit". Links that are both used and allowed, such as
    // kelvara_core -> kelvara_base, must not appear, and the comparison of the whole list makes
    // sure of it.
    EXPECT_EQ(
        linkViolations(app, links, qt.root()),
        (std::vector<std::string>{
            "kelvara_feature_chat -> QCoro6::WebSockets (unused link)",
            "kelvara_feature_chat -> Qt6::Pdf (unused link)",
            "kelvara_feature_chat -> kelvara_chat_kit (unused link)",
            "kelvara_feature_chat -> kelvara_protocol (included but not linked)",
            "kelvara_feature_chat -> somewhere::unknown (library without known headers)",
            "kelvara_protocol -> kelvara_ui_kit (edge protocol -> ui_kit is not in the table)",
            "kelvara_ui_kit -> kelvara_base (unused link)",
        }));
}

} // namespace
} // namespace kelvara::testing
