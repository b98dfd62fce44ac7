#pragma once
// The engine pieces that game components touch on other objects, in one place: texts, gauges,
// particle effects, skid marks, camera settings and effects, and an object's own collider.
// Each does nothing when the object lacks the piece, so a scene without it still runs.
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {
class GameObject;
}

namespace kaasu {

void setText(eng::GameObject& object, std::string_view text);
// The text an object shows with a text of its own (UI or world text); null without one.
const std::string* shownText(const eng::GameObject& object);
void setSliderValue(eng::GameObject& object, float value);

// Particle system of `object` (or its children).
void setEmission(eng::GameObject& object, bool on);
void setStartColor(eng::GameObject& object, eng::Color color);
void playParticles(eng::GameObject& object);
bool particlesPlaying(eng::GameObject& object);

// Skid-mark effect attached to a wheel collider's object.
void setSkidmarks(eng::GameObject& wheelColliderObject, bool on);
bool hasSkidmarks(eng::GameObject& wheelColliderObject);

// Screen effects on the ride camera.
void setBrokenGlass(eng::GameObject& camera, bool on);
void setTunnelVision(eng::GameObject& camera, bool on);
void setRadialBlur(eng::GameObject& camera, bool on);

void setOcclusionCulling(eng::GameObject& camera, bool on);
void setSprite(eng::GameObject& image, std::string_view sprite);
void setMaterial(eng::GameObject& object, std::string_view material);

// The collider that an object carries itself (a visual wheel collides only after a crash).
void setOwnColliderEnabled(eng::GameObject& object, bool on);

}  // namespace kaasu
