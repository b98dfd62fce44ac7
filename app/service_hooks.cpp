/*
 * Connects the services to a world: setUpServices configures them and installs the overlay system,
 * which then checks in each gui pass whether an advert label has to be drawn. addServicesReport is
 * separate and only registers a report writer.
 */
#include "app/service_hooks.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/scene/content_paths.h"
#include "engine/scene/run_report.h"
#include "engine/services/local_adverts.h"
#include "engine/services/services.h"

namespace kaasu {
namespace {

// While an advert is on screen it covers the whole game with a dark panel and its label.
class AdvertOverlay : public eng::WorldSystem {
public:
    explicit AdvertOverlay(eng::World&) {}
    int order() const override { return 800; }   // after the UI has drawn, before the frame is drawn
    void gui(eng::World& world) override {
        auto* services = world.trySystem<eng::Services>();
        auto* render = world.trySystem<eng::RenderSystem>();
        // localAdverts() is reached only after advertsStarted() has said yes, so keep this test
        // ahead of the label lookup.
        if (!services || !render || !render->drawing || !services->advertsStarted()) return;
        const std::string& label = services->localAdverts().overlayLabel();
        // The label doubles as the signal that an advert is showing: empty means no panel either.
        if (label.empty()) return;
        const auto& input = eng::Input::instance();
        const float width = float(input.screenWidth()), height = float(input.screenHeight());
        const eng::ScreenRect screen{0.0f, 0.0f, width, height};
        render->overlay().drawRect(screen, eng::Color{0.05f, 0.05f, 0.08f, 0.96f});
        eng::TextStyle style;
        // Text scales with the window: a height of 720 gives size 60.
        style.size = height / 12.0f;
        style.color = eng::Color{1.0f, 1.0f, 1.0f, 1.0f};
        style.alignH = eng::TextAlignH::Center;
        style.alignV = eng::TextAlignV::Middle;
        render->overlay().drawText(label, screen, style);
    }
};

}  // namespace

std::string setUpServices(eng::World& world, const std::vector<std::string>& overrides, bool headless) {
    eng::ServiceSettings settings;
    settings.dataFolder = eng::defaultServiceDataFolder();
    // An error returns before the world is touched, so neither the configuration nor the overlay
    // is applied.
    if (std::string error = eng::serviceSettingsFor(eng::contentRoot(), overrides, settings); !error.empty()) return error;
    world.system<eng::Services>().configure(settings, headless);
    // The result is dropped on purpose: asking for the system is what puts the overlay in the
    // world.
    world.system<AdvertOverlay>();
    return {};
}

void addServicesReport() {
    eng::RunReport::addWriter("services", [](eng::World& w, nlohmann::json& r) {
        // Without a services system the report gets no "services" key.
        if (auto* services = w.trySystem<eng::Services>()) r["services"] = services->report();
    });
}

}  // namespace kaasu
