// Trick combos of BikeControl: the six digit buttons of the trick panel build a combo string;
// a finished combo poses the rider for 51 physics steps and then pays, more for every trick
// chained in the same wheelie.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/anim/two_bone_ik.h"
#include "engine/core/angles.h"
#include "engine/core/world.h"
#include "engine/ui/ui_image.h"
#include "game/bike/BikeControl.h"
#include "game/bike/trick_poses.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

namespace {
struct Combo {
    std::string_view digits;
    int trick;
    int baseCoins;
};
constexpr std::array<Combo, trickCount> combos{{
    {"405", 0, 30}, {"02", 1, 20}, {"53124", 2, 60}, {"3542", 3, 50}, {"1053", 4, 50}, {"2130", 5, 40},
}};

// The buttons lit by a first digit: the buttons of the combos that begin with it.
struct FirstDigitTint {
    std::array<int, 5> buttons;
    int count;
};
constexpr std::array<FirstDigitTint, trickCount> firstDigitTints{{
    {{0, 2}, 2}, {{1, 0, 5, 3}, 4}, {{0, 2, 3, 1}, 4}, {{5, 2, 3, 4}, 4}, {{0, 4, 5}, 3}, {{5, 1, 2, 3, 4}, 5},
}};

// Channels above 1 draw as full: the tint is full cyan, the reset full white, both half see-through.
constexpr eng::Color comboTint{0.0f, 255.0f, 255.0f, 0.5f};
constexpr eng::Color resetTint{255.0f, 255.0f, 255.0f, 0.5f};

constexpr int buttonCount = 6;
constexpr int highlightChild = 1;
constexpr std::size_t longestCombo = 5;  // a longer string can match nothing: start again
constexpr int comboIdleSteps = 50;       // steps without a digit that a combo waits
constexpr int poseSteps = 50;            // the pose runs one step more, then pays
constexpr float boneApproach = 0.3f;     // of the way to a bone's target, per step
constexpr float standApproach = 0.5f;    // of the way to the standing pelvis and the grips, per step
constexpr int chainCap = 5;              // the sixth and later tricks pay as the sixth
constexpr float wheelieForTestTrick = 50.0f;

const Combo* comboFor(std::string_view digits) {
    for (const Combo& c : combos)
        if (c.digits == digits) return &c;
    return nullptr;
}
}  // namespace

// ---- operations ------------------------------------------------------------------------------

void BikeControl::createstunt() {
    setTrickPanel(true, true);
    setTrickHighlights(false);
    temppustring.clear();
}

void BikeControl::createstuntnew(const std::string& numbersz) {
    temppustring += numbersz;
    laskeetemppua = 1;
    temppukeskenlaskuri = 0;
    riderAnimatorOff();
    if (temppustring.size() == 1 && temppustring[0] >= '0' && temppustring[0] <= '5') {
        const FirstDigitTint& t = firstDigitTints[static_cast<std::size_t>(temppustring[0] - '0')];
        tintTrickButtons(t.buttons.data(), t.count, comboTint);
    }
    if (const Combo* c = comboFor(temppustring)) {
        randomstunt = c->trick;
        stunt = 1;
    }
    if (temppustring.size() > longestCombo) temppustring.clear();
    mytime4 = 0;
}

void BikeControl::tekiuuenstuntin() {
    temppustring.clear();
    laskeetemppua = 0;
    temppukeskenlaskuri = 0;
    playEffect("soitaennatys");
    if (!crash) riderAnimatorOn();
    if (randomstunt >= 0 && randomstunt < trickCount) {
        const int earned = combos[static_cast<std::size_t>(randomstunt)].baseCoins * (howmanytrick + 1);
        if (bikespawn* b = popups()) b->coins = static_cast<float>(earned);
        pay(earned, &bikespawn::spawnstuntcoins);
    }
    setTrickHighlights(false);
    bool chained = true;
    if (howmanytrick < chainCap) {
        chained = howmanytrick > 0;
        ++howmanytrick;
    }
    if (chained)
        if (bikespawn* b = popups()) {
            b->tricks = howmanytrick;
            world().guarded(*b, "spawncoinstuntti", [b] { b->spawncoinstuntti(); });
        }
    resetTrickButtons();
}

void BikeControl::teetestitemppu(int temppua) {
    if (!poseOfTrick(temppua)) return;   // no such trick: nothing starts
    riderAnimatorOff();
    randomstunt = temppua;
    stunt = 1;
    Wheelie = wheelieForTestTrick;
}

void BikeControl::createstunt2() {}

// ---- physics-step places -----------------------------------------------------------------------

void BikeControl::comboEntryTimeout() {
    if (laskeetemppua != 1) return;
    if (++temppukeskenlaskuri <= comboIdleSteps) return;
    setTrickHighlights(false);
    resetTrickButtons();
    temppustring.clear();
    laskeetemppua = 0;
    temppukeskenlaskuri = 0;
}

void BikeControl::trickPose() {
    if (stunt != 1) {
        // A pose that paid or was cancelled on the ground leaves the animator to the rider
        // again, but the animator keys rotations only: the lifted pelvis goes back by hand.
        if (pelvisLifted_) seatPelvis();
        return;
    }
    ++mytime4;
    poseStep();
    if (mytime4 > poseSteps) {
        stunt = 0;
        mytime4 = 0;
        tekiuuenstuntin();
    }
}

// ---- helpers ---------------------------------------------------------------------------------

void BikeControl::poseStep() {
    const TrickPose* pose = poseOfTrick(randomstunt);
    if (!pose) return;
    for (const TrickBoneTarget& t : pose->bones) {
        eng::GameObject* bone = stuntosa[static_cast<std::size_t>(t.bone)].get();
        if (!bone) continue;   // before the set-up routine found the rider
        eng::Transform& b = bone->transform();
        const eng::Quat target = boneTarget(t.bone, t.sheetDegrees);
        b.setLocalRotation(pose->spherical ? eng::slerp(b.localRotation(), target, boneApproach)
                                           : eng::lerpRotation(b.localRotation(), target, boneApproach));
    }
    if (pose->standsUp) {
        if (eng::GameObject* pelvis = stuntosa[pelvisBone].get()) {
            eng::Transform& p = pelvis->transform();
            if (!pelvisLifted_) {
                pelvisSeated_ = p.localPosition();
                pelvisLifted_ = true;
            }
            p.setLocalPosition(
                eng::slerp(p.localPosition(), pelvisTarget(pelvisSeated_, pose->pelvisSheetOffset), standApproach));
        }
        standOnGrips(standApproach);
    }
}

// Both hands move toward the grips; the arms follow them, so a hand never leaves its wrist.
void BikeControl::standOnGrips(float approach) {
    const std::array<std::pair<int, eng::GameObject*>, 2> hands{
        {{leftHand, lefthandle.get()}, {rightHand, righthandle.get()}}};
    for (const auto& [index, grip] : hands) {
        eng::GameObject* hand = stuntosa[static_cast<std::size_t>(index)].get();
        if (!hand || !grip) continue;
        eng::Transform* fore = hand->transform().parent();
        eng::Transform* upper = fore ? fore->parent() : nullptr;
        if (!upper) continue;
        eng::TwoBoneTarget target;
        const eng::Vec3 from = hand->transform().position();
        target.position = from + (grip->transform().position() - from) * approach;
        target.hint = eng::Vec3(0.0f);   // the elbows keep the side they bend to
        eng::solveTwoBone(*upper, *fore, hand->transform(), target);
    }
}

void BikeControl::seatPelvis() {
    if (eng::GameObject* pelvis = stuntosa[pelvisBone].get()) pelvis->transform().setLocalPosition(pelvisSeated_);
    pelvisLifted_ = false;
}

void BikeControl::riderAnimatorOff() {
    if (eng::GameObject* rider = playerr.get())
        if (auto* animator = rider->tryComponent<eng::Animator>()) animator->enabled = false;
}

void BikeControl::setTrickHighlights(bool on) {
    if (!stuntparentnew) return;
    eng::Transform& panel = stuntparentnew->transform();
    for (int i = 0; i < buttonCount; ++i)
        if (eng::Transform* button = panel.tryChild(i))
            if (eng::Transform* h = button->tryChild(highlightChild)) h->gameObject().setActive(on);
}

void BikeControl::tintTrickButtons(const int* buttons, int count, eng::Color color) {
    if (!stuntparentnew) return;
    eng::Transform& panel = stuntparentnew->transform();
    for (int i = 0; i < count; ++i)
        if (eng::Transform* button = panel.tryChild(buttons[i]))
            if (auto* image = button->gameObject().tryComponent<eng::UiImage>()) image->color = color;
}

void BikeControl::resetTrickButtons() {
    static constexpr int all[buttonCount] = {0, 1, 2, 3, 4, 5};
    tintTrickButtons(all, buttonCount, resetTint);
}

}  // namespace kaasu
