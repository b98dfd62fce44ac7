/*
 * Gathers the run-wide report fields as JSON. addRunSummaryReport only registers a writer; the
 * values are read from the world when that writer runs, so they show its state at that moment. The
 * writer calls the three builder functions, which return fresh JSON and keep no state between
 * calls. Systems it looks up with trySystem may be absent, and then their fields are left out or
 * stay empty.
 */
#include "app/run_summary.h"

#include <algorithm>
#include <unordered_map>

#include "app/ride_driver.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"
#include "engine/scene/run_report.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/bike/turbosound.h"
#include "game/online/verkkooma.h"

namespace kaasu {

nlohmann::json preferencesJson() {
    // Made an object at once, so a run with no preferences reports {} and not null.
    nlohmann::json out = nlohmann::json::object();
    eng::Preferences::instance().forEach([&](const std::string& key, const eng::PrefValue& v) {
        if (key == boardIdKey) return;   // the installation's private board id is never reported
        switch (v.type) {
            case eng::PrefType::Int: out[key] = v.i; break;
            case eng::PrefType::Float: out[key] = v.f; break;
            case eng::PrefType::String: out[key] = v.s; break;
            // A preference without a value gets no key at all, not a null.
            case eng::PrefType::None: break;
        }
    });
    return out;
}

nlohmann::json screenTextsJson(eng::World& world) {
    // On screen means laid out now and not parked off the canvas; the layout lists draw order,
    // the report lists texts that share a name oldest first.
    const eng::UiLayout& layout = world.system<eng::UiSystem>().relayout();
    // Maps each object to its index in the world's list, where a lower index means older. Built
    // once, so the loop over the nodes needs no search of that list for each text.
    std::unordered_map<const eng::GameObject*, std::size_t> age;
    const auto& objects = world.objects();
    for (std::size_t i = 0; i < objects.size(); ++i) age.emplace(objects[i].get(), i);
    std::vector<std::pair<std::size_t, const eng::UiText*>> shown;
    for (const eng::UiNode& n : layout.nodes()) {
        if (!n.onScreen || !n.object) continue;
        if (auto* text = n.object->tryComponent<eng::UiText>(); text && text->isActiveAndEnabled())
            shown.emplace_back(age[n.object], text);
    }
    // Puts the texts back from draw order into age order; the arrays built below for shared names
    // depend on it.
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [order, text] : shown) {
        const std::string& name = text->gameObject().name();
        auto it = out.find(name);
        if (it == out.end()) {
            out[name] = text->text;
        } else {
            // A name seen once stays a plain string, and a second text turns it into an array.
            // Texts "5" and "7" under one name give first "5", then ["5","7"]; a third is only
            // appended. Readers must accept both forms.
            if (!it->is_array()) *it = nlohmann::json::array({*it});
            it->push_back(text->text);
        }
    }
    return out;
}

nlohmann::json guiLabelsJson(eng::World& world) {
    // Stays an empty array, not null, when there is no UI system or no label.
    nlohmann::json out = nlohmann::json::array();
    if (auto* ui = world.trySystem<eng::UiSystem>()) {
        const eng::ImmediateGui& gui = ui->immediateGui();
        for (int i = 0; i < gui.labelCount(); ++i) out.push_back(std::string(gui.labelText(i)));
    }
    return out;
}

void addRunSummaryReport(std::vector<std::string> counts) {
    // The names move into the closure because the writer runs after this function's parameter is
    // gone.
    eng::RunReport::addWriter("run", [counts = std::move(counts)](eng::World& w, nlohmann::json& r) {
        if (auto* scenes = w.trySystem<eng::SceneManager>()) {
            r["scene"] = scenes->activeSceneIndex();
            r["scene_name"] = scenes->activeSceneName();
        }
        r["prefs"] = preferencesJson();
        r["master_volume"] = eng::AudioListener::volume();
        // The "turbo" key exists only if the object is found and carries the component.
        if (eng::GameObject* s4 = w.tryFind("sound4"))
            if (const auto* t = s4->tryComponent<turbosound>())
                r["turbo"] = {{"fitted", t->toimii}, {"ready", t->ready},    {"boost", t->laskuri},
                              {"pitch", t->pitch},   {"volume", t->volume}, {"needle", t->needleAngle},
                              {"blowoffs", t->blowoffs}};
        r["texts"] = screenTextsJson(w);
        r["gui"] = guiLabelsJson(w);
        // Averaged over the frames drawn: 0 for a run without a display unless it takes a picture.
        if (auto* render = w.trySystem<eng::RenderSystem>()) {
            r["draw_calls"] = render->averageDrawCalls();
            // Frames drawn only in a window or for a picture: a run without them keeps its report.
            if (render->framesDrawn() > 0) r["vertices"] = render->averageVertices();
            // Only a window run draws frame after frame; a run without one keeps its report as it was.
            if (const double ms = render->averageFrameMilliseconds(); ms > 0.0) {
                r["frame_ms"] = ms;
                r["frames_drawn"] = render->framesDrawn();
            }
        }
        // Written even without a ride driver, as an empty array.
        nlohmann::json crashes = nlohmann::json::array();
        if (auto* driver = w.trySystem<RideDriver>())
            for (double t : driver->crashes()) crashes.push_back(t);
        r["crashes"] = std::move(crashes);
        // This leaves the whole writer, so a field added below it would be missing from runs that
        // count nothing.
        if (counts.empty()) return;
        nlohmann::json tally = nlohmann::json::object();
        // Each requested name starts at 0, so one that matches nothing is still reported, and a
        // name given twice shares one entry.
        for (const std::string& name : counts) tally[name] = 0;
        for (const auto& o : w.objects()) {
            if (!o->activeInHierarchy()) continue;
            // Only requested names have an entry to raise. Asked for "crate" and "cone" with two
            // active crates, the result is crate 2, cone 0.
            if (auto it = tally.find(o->name()); it != tally.end()) *it = it->get<int>() + 1;
        }
        r["counts"] = std::move(tally);
    });
}

}  // namespace kaasu
