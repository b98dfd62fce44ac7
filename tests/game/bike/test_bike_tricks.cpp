// Trick combos: digits to tricks, the first-digit tints, the idle timeout, the rider's pose and
// its payment with the chain bonus; the trick buttons' press effect and the close button of the
// trick information panel.
#include "tests/game/ride/menu_fixture.h"
#include "tests/game/support/ride_fixture.h"

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/angles.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/bike/trick_poses.h"
#include "game/ride/bikespawn.h"

using namespace kaasu;
using kaasu::testing::RideFixture;

namespace {

// Both colours are compared exactly against what the controller writes, so the channels must keep
// these same values, 255 for a full channel and 0.5 for alpha.
constexpr eng::Color tinted{0.0f, 255.0f, 255.0f, 0.5f};
constexpr eng::Color untinted{255.0f, 255.0f, 255.0f, 0.5f};

// Digits go in through createstuntnew, physics steps then run the pose and the idle count, and the
// results are read back from the bike's fields, the panel's images and the popups under the
// canvas. The stunt panel's children 0 to 5 are the buttons for the digits of the same number.
class BikeTricks : public RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        // The test map's bare panel gets images to tint, and the ride set-up its popups.
        world.find("bikespawn").addComponent<bikespawn>().coinprefab = &eng::Resources::instance().load("popuptext");
        world.find("coins").addComponent<eng::UiText>();
        eng::Transform& panel = world.find("stuntplace3a").transform();
        // Starting untinted makes any tint a visible change; tint() also needs the image to be
        // there.
        for (int i = 0; i < 6; ++i) panel.child(i).gameObject().addComponent<eng::UiImage>().color = untinted;
    }
    // The bike gets 1.5 s to settle before a test touches it. The reference dies with the world's
    // contents, so a test that clears the world must call this again.
    BikeControl& ready() {
        BikeControl& b = spawn(12);
        seconds(1.5f);
        return b;
    }
    // Steps with the front held up, so a pose neither ends nor is cancelled on the ground.
    void inWheelie(BikeControl& b, int n) {
        // keulii holds the front up against the decay in the frame handler, and the angle is
        // written again before each step. Both stay set afterwards, so the bike is still in its
        // wheelie when this returns.
        b.keulii = 1;
        for (int i = 0; i < n; ++i) {
            b.Wheelie = 40.0f;
            steps(1);
        }
    }
    // One call per digit, as with single button presses. No physics step runs in between, so
    // neither the idle count nor a pose advances while the digits go in.
    void enter(BikeControl& b, const std::string& digits) {
        for (char d : digits) b.createstuntnew(std::string(1, d));
    }
    eng::Transform& button(int i) { return world.find("stuntplace3a").transform().child(i); }
    bool highlightShown(int i) { return button(i).child(1).gameObject().activeSelf(); }
    eng::Color tint(int i) { return button(i).gameObject().component<eng::UiImage>().color; }
    // Texts come in the canvas's child order, so back() is the newest popup as long as new ones
    // are added last.
    std::vector<std::string> popups() const {
        std::vector<std::string> texts;
        eng::Transform& canvas = world.find("Canvas").transform();
        for (int i = 0; i < canvas.childCount(); ++i)
            if (canvas.child(i).gameObject().name() == "popuptext(Clone)")
                texts.push_back(canvas.child(i).gameObject().component<eng::UiText>().text);
        return texts;
    }
};

// The match is on the whole string: 405 is a combo, but 4051 is not, although it begins with one.
// Five digits without a match are kept, while a sixth without a match empties the string.
TEST_F(BikeTricks, TheLastDigitStartsATrickOnlyWhenTheWholeStringIsACombo) {
    struct Case {
        const char* digits;
        int trick;            // -1: the last digit starts nothing
        const char* kept;     // the combo string afterwards
    };
    const Case cases[] = {
        {"405", 0, "405"},   {"02", 1, "02"},       {"53124", 2, "53124"}, {"3542", 3, "3542"},
        {"1053", 4, "1053"}, {"2130", 5, "2130"},   {"4051", -1, "4051"},  {"0", -1, "0"},
        {"11111", -1, "11111"}, {"111111", -1, ""}, {"4050", -1, "4050"},
    };
    BikeControl& b = ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        // The cases share one bike, so the string, the running pose and the last trick are all
        // reset before each.
        b.temppustring.clear();
        b.stunt = 0;
        b.randomstunt = -1;
        const std::string digits = c.digits;
        // The leading digits may start a trick of their own: in 4051 the third digit completes 405
        // and starts trick 0. Entering them apart from the last digit lets that be wiped before
        // the check.
        enter(b, digits.substr(0, digits.size() - 1));
        b.stunt = 0;   // only what the last digit does counts
        // Any value other than 0 would do; it makes the reset by the last digit visible.
        b.mytime4 = 7;
        enter(b, digits.substr(digits.size() - 1));
        EXPECT_EQ(b.stunt, c.trick >= 0 ? 1 : 0);
        if (c.trick >= 0) {
            EXPECT_EQ(b.randomstunt, c.trick);
        }
        EXPECT_EQ(b.temppustring, c.kept);
        // The combo counts as running after every digit, even the sixth one that has just emptied
        // the string.
        EXPECT_EQ(b.laskeetemppua, 1);
        EXPECT_EQ(b.mytime4, 0);   // every digit starts the pose count again
    }
}

TEST_F(BikeTricks, AFirstDigitTintsTheButtonsOfTheCombosItBegins) {
    // Row n holds the digits of the one combo that begins with n: row 4 is 405, so buttons 0, 4
    // and 5 light up. The order within a row does not matter, because it is only searched. A
    // changed combo needs its row changed too.
    const std::vector<std::vector<int>> lit = {{0, 2}, {1, 0, 5, 3}, {0, 2, 3, 1}, {5, 2, 3, 4}, {0, 4, 5}, {5, 1, 2, 3, 4}};
    BikeControl& b = ready();
    for (int digit = 0; digit < 6; ++digit) {
        SCOPED_TRACE(digit);
        for (int i = 0; i < 6; ++i) button(i).gameObject().component<eng::UiImage>().color = untinted;
        // With the string empty, the next digit counts as a first digit; otherwise it would tint
        // nothing.
        b.temppustring.clear();
        b.createstuntnew(std::to_string(digit));
        for (int i = 0; i < 6; ++i) {
            const bool on = std::find(lit[digit].begin(), lit[digit].end(), i) != lit[digit].end();
            EXPECT_EQ(tint(i), on ? tinted : untinted) << "button " << i;
        }
    }
    // A second digit tints nothing more.
    for (int i = 0; i < 6; ++i) button(i).gameObject().component<eng::UiImage>().color = untinted;
    // The string still holds the 5 from the loop, so this 1 is a second digit. As a first digit it
    // would have tinted button 1.
    b.createstuntnew("1");
    EXPECT_EQ(tint(1), untinted);
}

TEST_F(BikeTricks, AnIdleComboWaitsFiftyStepsAndIsClearedInTheFiftyFirst) {
    BikeControl& b = ready();
    b.createstunt();
    b.createstuntnew("4");
    button(4).child(1).gameObject().setActive(true);   // the press lit it
    steps(50);
    EXPECT_EQ(b.temppustring, "4");
    EXPECT_EQ(b.laskeetemppua, 1);
    EXPECT_TRUE(highlightShown(4));
    // Button 0 belongs to 405, the combo that a first digit 4 begins.
    EXPECT_EQ(tint(0), tinted);
    steps(1);
    EXPECT_EQ(b.temppustring, "");
    EXPECT_EQ(b.laskeetemppua, 0);
    EXPECT_EQ(b.temppukeskenlaskuri, 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(highlightShown(i)) << i;
        EXPECT_EQ(tint(i), untinted) << i;
    }

    // A digit within the wait starts it again.
    b.createstuntnew("0");
    // 40 steps here and 45 below make 85 since the first digit, well past the limit, but only 45
    // since the second. The combo is still alive only if the second digit restarted the count.
    steps(40);
    b.createstuntnew("2");   // trick 1 starts; the combo waits again from here
    steps(45);
    EXPECT_EQ(b.laskeetemppua, 1);
}

TEST_F(BikeTricks, APoseRunsFiftyOneStepsInAWheelieThenPaysAndCheers) {
    BikeControl& b = ready();
    int paid = 0;
    std::vector<int> heard;
    // Collecting the amounts in a list checks both how much is paid and that it is paid only once.
    b.paymentListener = [&](int n) { heard.push_back(n); };
    auto* animator = b.playerr->tryComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    enter(b, "405");
    EXPECT_FALSE(animator->enabled);   // the bones are the trick's now
    // One step short of the end: the pose is still running and nothing has been paid.
    inWheelie(b, 50);
    EXPECT_EQ(b.stunt, 1);
    EXPECT_TRUE(heard.empty());
    inWheelie(b, 1);
    EXPECT_EQ(b.stunt, 0);
    EXPECT_EQ(b.mytime4, 0);
    ASSERT_EQ(heard, std::vector<int>{30});
    paid += 30;
    EXPECT_EQ(b.roundcoins, paid);
    // The saved balance equals the payment only because it starts at 0 in this test.
    EXPECT_EQ(eng::Preferences::instance().getInt("coins"), paid);
    EXPECT_EQ(world.find("coins").component<eng::UiText>().text, "30");
    EXPECT_EQ(popups().back(), "30+ Stunt bonus!");
    EXPECT_TRUE(animator->enabled);
    // The payment comes in the 51st step after the last digit, which is also the step in which an
    // idle combo runs out.
    EXPECT_EQ(b.temppustring, "");
    EXPECT_EQ(b.laskeetemppua, 0);
}

TEST_F(BikeTricks, TricksChainedInOneWheeliePayMoreUpToSixTimesAndAPaidWheelieStartsAgain) {
    BikeControl& b = ready();
    std::vector<int> heard;
    b.paymentListener = [&](int n) { heard.push_back(n); };
    // Calling the payment directly skips the poses, so the chain is tested without any steps that
    // could end the wheelie.
    b.randomstunt = 0;
    std::vector<std::string> chainPopups;
    for (int i = 0; i < 7; ++i) {
        const std::size_t before = popups().size();
        b.tekiuuenstuntin();
        const std::vector<std::string> now = popups();
        // The payment's popup, then the chain popup from the second trick on.
        ASSERT_EQ(now.size(), before + (i == 0 ? 1u : 2u)) << i;
        if (i > 0) chainPopups.push_back(now.back());
    }
    // Each payment is trick 0's 30 coins times one more than the tricks chained before it. That
    // count stops at 5, so the sixth trick pays 30 × 6 = 180 and the seventh pays the same, while
    // the popup shows the capped count and stays at 5x.
    EXPECT_EQ(heard, (std::vector<int>{30, 60, 90, 120, 150, 180, 180}));
    EXPECT_EQ(chainPopups, (std::vector<std::string>{"2x Combo stunt", "3x Combo stunt", "4x Combo stunt",
                                                     "5x Combo stunt", "5x Combo stunt", "5x Combo stunt"}));
    EXPECT_EQ(b.howmanytrick, 5);

    // A wheelie that ends and is paid resets the chain.
    b.eturengasoliylhaal = 1;
    // The fields are set as if a wheelie of 2 m had just come down; the single step then sees the
    // front at 0 and pays it.
    b.mytime = 2.0f;
    b.Wheelie = 0.0f;
    steps(1);
    EXPECT_EQ(b.howmanytrick, 0);
    // The wheelie's own payment reached the listener as well and must not be counted with the
    // trick's.
    heard.clear();
    // Trick 2 is worth 60 by itself, against 30 for trick 0, so 60 below is the unchained price.
    b.randomstunt = 2;
    b.tekiuuenstuntin();
    EXPECT_EQ(heard, std::vector<int>{60});
}

TEST_F(BikeTricks, APoseOnFlatGroundIsCancelledUnpaid) {
    BikeControl& b = ready();
    bool paid = false;
    b.paymentListener = [&](int) { paid = true; };
    enter(b, "02");
    ASSERT_EQ(b.stunt, 1);
    seconds(1.5f);   // both wheels stay down with the front at 0
    EXPECT_EQ(b.stunt, 0);
    // A pose that runs to its end also sets stunt back to 0; the missing payment is what shows
    // that this one was cancelled.
    EXPECT_FALSE(paid);
    EXPECT_EQ(b.roundcoins, 0);
}

TEST_F(BikeTricks, EachBoneClosesOnItsTargetEveryStepAndSpheresCloseByThirtyPercent) {
    for (int trick = 0; trick < trickCount; ++trick) {
        SCOPED_TRACE(trick);
        // Each trick gets a freshly loaded scene, so its bones start from the seated pose and not
        // from where the last trick left them.
        world.clear();
        world.system<eng::SceneManager>().loadNow(0);
        BikeControl& b = ready();
        const eng::Vec3 seated = b.stuntosa[pelvisBone]->transform().localPosition();
        // This starts the trick without its digits and raises the front as well. The seat position
        // has to be read before it.
        b.teetestitemppu(trick);
        ASSERT_EQ(b.stunt, 1);
        const TrickPose& pose = *poseOfTrick(trick);
        std::vector<float> start;
        for (const TrickBoneTarget& t : pose.bones)
            start.push_back(eng::angleBetween(b.stuntosa[t.bone]->transform().localRotation(),
                                              boneTarget(t.bone, t.sheetDegrees)));
        std::vector<float> last = start;
        for (int n = 1; n <= 6; ++n) {
            inWheelie(b, 1);
            for (std::size_t k = 0; k < pose.bones.size(); ++k) {
                const TrickBoneTarget& t = pose.bones[k];
                const float angle = eng::angleBetween(b.stuntosa[t.bone]->transform().localRotation(),
                                                      boneTarget(t.bone, t.sheetDegrees));
                // A bone within one degree of its target has too little left to close for the
                // strict comparison below to mean anything.
                if (start[k] <= 1.0f) continue;   // already there
                EXPECT_LT(angle, last[k]) << "bone " << t.bone << " step " << n;
                if (pose.spherical) {
                    // Each step covers 30 percent of the angle that is left, so 0.7 to the power n
                    // remains: a bone 90 degrees away is at 63 after one step, 44.1 after two and
                    // about 10.6 after six. Poses that are not spherical only have to come closer
                    // every step.
                    EXPECT_NEAR(angle, start[k] * std::pow(0.7f, static_cast<float>(n)), 0.05f)
                        << "bone " << t.bone << " step " << n;
                }
                last[k] = angle;
            }
        }
        if (pose.standsUp) {
            const eng::Vec3 lifted = b.stuntosa[pelvisBone]->transform().localPosition();
            EXPECT_GT(lifted.y, seated.y + 0.2f);   // off the seat
            // The hands are on their way to the grips, still at the ends of the arms.
            for (int hand : {static_cast<int>(leftHand), static_cast<int>(rightHand)}) {
                eng::Transform& h = b.stuntosa[hand]->transform();
                // The position is relative to the parent bone, so an unchanged length means the
                // arm bends towards the grip without being stretched.
                EXPECT_NEAR(glm::length(h.localPosition()), 0.26f, 1e-3f);   // the forearm's length
            }
        }
        // With the six steps above this makes 56, past the 51 that a pose lasts.
        inWheelie(b, 50);
        EXPECT_EQ(b.stunt, 0);
        inWheelie(b, 1);
        const eng::Vec3 back = b.stuntosa[pelvisBone]->transform().localPosition();
        EXPECT_NEAR(glm::length(back - seated), 0.0f, 1e-5f);   // seated again once the trick paid
    }
}

TEST_F(BikeTricks, TheDeveloperTrickStartsOnlyTricksThatExistAndTheOldOperationDoesNothing) {
    BikeControl& b = ready();
    // The tricks are numbered 0 to 5, so these are the values just outside both ends and one far
    // beyond.
    for (int n : {-1, 6, 99}) {
        SCOPED_TRACE(n);
        b.teetestitemppu(n);
        EXPECT_EQ(b.stunt, 0);
        EXPECT_EQ(b.Wheelie, 0.0f);
        EXPECT_TRUE(b.playerr->component<eng::Animator>().enabled);
    }
    b.teetestitemppu(3);
    EXPECT_EQ(b.stunt, 1);
    EXPECT_EQ(b.randomstunt, 3);
    // The front is lifted along with the start, since a pose on flat ground with the front at 0 is
    // cancelled.
    EXPECT_EQ(b.Wheelie, 50.0f);

    // A half-entered combo and the running trick 3 give the old operation something to disturb.
    b.temppustring = "35";
    b.laskeetemppua = 1;
    b.createstunt2();
    // The second call goes by name, which checks that the operation can still be reached by a
    // message.
    ASSERT_TRUE(world.sendMessage(b.gameObject(), "createstunt2"));
    EXPECT_EQ(b.temppustring, "35");
    EXPECT_EQ(b.stunt, 1);
    EXPECT_EQ(b.laskeetemppua, 1);
    EXPECT_EQ(b.roundcoins, 0);
}

// The riding scene's trick panel: pressing the buttons enters digits, lights the highlight and
// starts its sparkle; the information panel gives back the volume it found.
class TrickScene : public kaasu::testing::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        scenes().setSceneFiles({"scenes/scene1.json"});
        // The preferences have to be in place before start() loads the scene, so that its objects
        // find them when they start.
        auto& p = eng::Preferences::instance();
        p.setInt("maa", 500);
        p.setInt("mopo", 7);
        p.setInt("tilting", 1);
        p.setInt("newplayer", 1);
        for (const char* k : {"arvospeed", "arvoacc", "arvowheelie", "arvogrip", "arvobraking"}) p.setInt(k, 80);
    }
    void TearDown() override {
        // The listener's volume is global and outlives the world, so a muted case would otherwise
        // carry over into later tests.
        eng::AudioListener::setVolume(1.0f);
        MenuFixture::TearDown();
    }
    void start() {
        world.system<eng::SceneManager>().loadNow(0);
        seconds(2.2f);
    }
    // One frame down and one frame up, so that a later press of the same button counts as a new
    // one.
    void press(const char* name) {
        input.setButtonDown(name, true);
        frames(1);
        input.setButtonDown(name, false);
        frames(1);
    }
    // Looked up at each call, so it stays valid after the scene has been loaded again.
    BikeControl& bike() { return world.find("mopo").component<BikeControl>(); }
};

TEST_F(TrickScene, TrickButtonsEnterDigitsAndLightUp) {
    start();
    press("stunt");
    eng::Transform& panel = world.find("stuntplace3a").transform();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(panel.child(i).gameObject().activeSelf()) << i;
    EXPECT_TRUE(panel.child(7).gameObject().activeSelf());   // the combo hint
    EXPECT_FALSE(panel.child(7).gameObject().component<eng::UiText>().text.empty());
    for (const char* name : {"trick4", "trick0"}) press(name);
    EXPECT_EQ(bike().temppustring, "40");
    eng::GameObject& highlight = panel.child(0).child(1).gameObject();
    EXPECT_TRUE(highlight.activeSelf());
    EXPECT_NE(highlight.transform().tryChild(0), nullptr);   // the flip-book sparkle runs while lit
    // The marker shows that the 5 completed 405 and started trick 0, even if the pose is already
    // over when the check runs.
    bike().randomstunt = -1;
    press("trick5");
    EXPECT_EQ(bike().randomstunt, 0);   // posed at once; on the flat ground the pose is cancelled
}

TEST_F(TrickScene, TheInfoPanelGivesBackTheVolumeItFoundWhenClosedOrLeft) {
    struct Case {
        float volume;   // 0 for a muted player
        bool leave;     // the scene changes under the open panel
    };
    // Two volumes are needed: a panel that simply set the volume to 1 on closing would pass the
    // loud cases and fail the muted ones.
    for (const Case c : {Case{0.0f, false}, Case{1.0f, false}, Case{0.0f, true}, Case{1.0f, true}}) {
        SCOPED_TRACE(std::to_string(c.volume) + (c.leave ? " left" : " closed"));
        world.clear();
        start();
        // Set after the scene has started and before the panel opens, because this is the value
        // the panel must find and remember.
        eng::AudioListener::setVolume(c.volume);
        press("stuntinfo");
        ASSERT_NE(world.tryFind("stuntinfoprefab(Clone)"), nullptr);
        EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
        // Loading the scene again removes the panel without its close button, so the volume has to
        // come back on that path too.
        if (c.leave)
            world.system<eng::SceneManager>().loadNow(0);
        else
            press("stuntinfoclose");
        frames(2);
        EXPECT_EQ(world.tryFind("stuntinfoprefab(Clone)"), nullptr);
        EXPECT_EQ(eng::AudioListener::volume(), c.volume);
    }
}

}  // namespace
