#include "composed_app_fixture.h"

#include "features/meetings/ui/unique_links_page.h"
#include "features/meetings/ui/unique_links_page_form.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/text_fields.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// The owner's links page stands on its route over what was shown, with the room it was opened
// for and a holder of its own, and its cross goes back.
TEST_F(ComposedApp, TheLinksPageOpensOnItsRouteAndItsCrossGoesBack)
{
    ASSERT_NO_FATAL_FAILURE(startSignedInAsAnna());

    ASSERT_TRUE(router().push(u"uniqueLinksPageName"_s,
                              meetings::UniqueLinksPageArgs{u"room-invites"_s, u"Planning"_s}));
    ASSERT_TRUE(waitForRoute("uniqueLinksPageName"));
    QPointer<meetings::UniqueLinksPage> page = find<meetings::UniqueLinksPage>("uniqueLinksPage");
    ASSERT_NE(page, nullptr) << "the route shows the page, not a placeholder";
    EXPECT_EQ(find<ui::KitLabel>("uniqueLinksTitle")->text(), u"Planning"_s);
    ASSERT_NE(page->form(), nullptr);
    EXPECT_TRUE(page->form()->countField()->text().isEmpty());

    ASSERT_NO_FATAL_FAILURE(click("uniqueLinksClose"));
    ASSERT_TRUE(waitForRoute("meeting"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.isNull(); }, kStateWaitMs));
}

} // namespace
} // namespace kelvara::testing
