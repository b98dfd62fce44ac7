#pragma once
// An engine service living beside the objects of one world (physics, audio, rendering, input,
// scene loading). The world calls each hook at its place in the frame:
//   beginFrame -> [every fixedUpdate -> fixedStep]* -> update -> afterUpdate -> invokes, routines -> lateUpdate
//   -> animate -> render -> gui -> end-of-frame destroys -> endFrame
namespace eng {

class World;
class GameObject;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Lower runs first within each hook.
    virtual int order() const { return 0; }

    virtual void beginFrame(World&) {}
    virtual void fixedStep(World&) {}      // after every component's fixedUpdate of this step
    virtual void afterUpdate(World&) {}    // after every component's update of this frame
    virtual void animate(World&) {}        // after lateUpdate
    virtual void render(World&) {}
    virtual void gui(World&) {}
    virtual void endFrame(World&) {}       // after the end-of-frame destroys
    virtual void objectDestroyed(GameObject&) {}
    virtual void sceneCleared(World&) {}
};

}  // namespace eng
