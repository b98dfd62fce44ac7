#include "game/garage/showoptions2.h"

#include <string_view>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/bike/sound1.h"
#include "game/garage/parts_panel.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"
#include "game/garage/saveparts.h"
#include "game/garage/sellmenu.h"
#include "game/garage/showoptions2_rows.h"

namespace kaasu {

namespace {

const eng::Vec3 parkA(9990.0f, 150.0f, 0.0f);
const eng::Vec3 parkC(9990.0f, 0.0f, 0.0f);
const eng::Vec3 pivotNormal(0.13f, -4.429f, 40.31f);

// Also an inactive object: the router hides objects and shows them again.
eng::GameObject* anyObject(eng::World& w, std::string_view name) {
    for (const auto& o : w.objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

void toAnchor(eng::World& w, const char* panel, const char* anchor) {
    w.find(panel).transform().setLocalPosition(w.find(anchor).transform().localPosition());
}

}  // namespace

void showoptions2::run(const RouterStep& step) {
    eng::World& w = world();
    switch (step.what) {
    case RouterDo::Click:
        if (eng::GameObject* sound = w.tryFind("sound1")) sound->component<sound1>().soitabuttonpush();
        return;
    case RouterDo::ParkA:
        for (const char* name : step.names) w.find(name).transform().setLocalPosition(parkA);
        return;
    case RouterDo::Hide:
    case RouterDo::Unhide:
        for (const char* name : step.names)
            if (eng::GameObject* o = anyObject(w, name)) o->setActive(step.what == RouterDo::Unhide);
        return;
    case RouterDo::Show:
    case RouterDo::ParkC:
        for (const char* name : step.names)
            w.find(name).transform().setLocalPosition(step.what == RouterDo::Show ? eng::Vec3(0.0f) : parkC);
        return;
    case RouterDo::SellValue: w.find("sellmenu").component<sellmenu>().checkprize(); return;
    case RouterDo::ToAnchor: toAnchor(w, step.names.begin()[0], step.names.begin()[1]); return;
    case RouterDo::Mopoinfo: toAnchor(w, "mopoinfomenu", "mopoinfopaikka"); return;
    case RouterDo::ColourPanelOff: w.find("Main Camera").transform().child(0).gameObject().setActive(false); return;
    case RouterDo::PivotNormal: w.find("camerapivot").transform().setPosition(pivotNormal); return;
    case RouterDo::WorkingOn: w.find("renderplace").component<rendercamera>().working = 1; return;
    case RouterDo::ClearPrizes: w.find("savepartsbutton").component<saveparts>().clearprizes(); return;
    case RouterDo::LoadParts: w.sendMessage(w.find("savepartsbutton"), "loadpartss"); return;
    case RouterDo::RateSaved: {
        rendertiedot& card = previewCard(w);
        card.loadfrompre = 1;
        card.calculatepowers3();
        return;
    }
    }
}

void showoptions2::showopti() {
    for (const RouterStep& step : routerOpenRow(shownumber)) run(step);
}

void showoptions2::hideoptions() {
    for (const RouterStep& step : routerCloseRow(shownumber)) run(step);
}

void registershowoptions2() {
    eng::Registry::instance()
        .component<showoptions2>("showoptions2")
        .field("shownumber", &showoptions2::shownumber)
        .operation("showopti", &showoptions2::showopti)
        .operation("hideoptions", &showoptions2::hideoptions);
}

}  // namespace kaasu
