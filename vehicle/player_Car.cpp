/*
 * Turns the trigger volumes the player's car passes into changes to its grip, camera, time scale
 * and physics. Entering one picks a branch by tag, staying in a loop volume reapplies the loop
 * forces, and leaving any volume restores the normal grip. During a stunt `checker` hands the
 * camera over: the follow behaviour is switched off and lateUpdate() glides the camera until the
 * stunt ends. Grip changes go through rotationset::instance, which applies them in its own physics
 * step.
 */
#include "vehicle/player_Car.h"

#include <algorithm>
#include <glm/gtx/quaternion.hpp>

#include "core/SavedState.h"
#include "core/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "vehicle/FinishSkid.h"
#include "vehicle/HandleTyreGrip.h"
#include "vehicle/rotationset.h"

namespace skyramp {

namespace {
constexpr float kGlideRate = 3.0f;

// The same numbers as this class's tireGrip and downforce defaults, but written to rotationset,
// which has its own copies. The fields here serve only loopAssist().
void restoreGrip() {
    if (rotationset* r = rotationset::instance) {
        r->tireGrip = 1000.0f;
        r->downforce = 55000.0f;
    }
}
} // namespace

// The body is cached here, before start() and the trigger callbacks use it; it stays null if the
// car has none, hence the checks at each use.
void player_Car::onEnable() {
    inst = this;
    checker = false;
    switcher = 0;
    m_Rigidbody = gameObject().getComponent<Rigidbody>();
}

void player_Car::onDestroy() {
    // Clears the pointer only if it is still this object's, so a car enabled later keeps its
    // place.
    if (inst == this)
        inst = nullptr;
}

void player_Car::start() {
    checker = false;
    switcher = 0;
    auto* car = gameObject().getComponent<CarController>();
    const int mode = saved::get(keys::Mode);
    const int level = saved::get(keys::LevelNumber);
    // The level number indexes the table directly. A level outside the table, or a mode other than
    // 0 and 1, leaves the car's own top speed as it was.
    auto pick = [&](const std::vector<int>& table) {
        if (car && level >= 0 && level < int(table.size()))
            car->topSpeed = float(table[size_t(level)]);
    };
    if (mode == 0)
        pick(speed);
    if (mode == 1)
        pick(speed1);
}

void player_Car::lateUpdate() {
    if (switcher != 0 || !checker || !Player_Car_Camera || !stunt_point_One)
        return;
    // The share of the remaining way covered this frame, 0.05 at a delta of 1/60 s. The cap at 1
    // stops a long frame from overshooting the stunt point.
    const float f = std::min(1.0f, kGlideRate * engine().time().deltaTime());
    SceneObject& cam = *Player_Car_Camera;
    cam.setPosition(glm::mix(cam.position(), stunt_point_One->position(), f));
    Quat from = cam.rotation(), to = stunt_point_One->rotation();
    // A quaternion and its negative are the same rotation; flipping one when the dot product is
    // negative makes the blend take the shorter way round.
    if (glm::dot(from, to) < 0.0f)
        to = -to;
    cam.setRotation(glm::normalize(glm::lerp(from, to, f)));
    cam.lookAt(gameObject().position());
}

void player_Car::setFollow(bool on) {
    if (Player_Car_Camera)
        if (auto* follow = Player_Car_Camera->getComponent<FollowCamera>())
            follow->followBehaviour = on;
}

// The branches are exclusive, so a volume acts through its one tag. These effects happen once, on
// entry; only the loop assist also has a part that repeats while the car stays inside.
void player_Car::onTriggerEnter(Collider& other) {
    SceneObject& trigger = other.gameObject();
    const std::string& tag = trigger.tag();
    Engine& e = engine();
    const float step = e.time().fixedDeltaTime();
    if (tag == tags::SavePointGate) {
        trigger.hide();
        if (SceneObject* sound = e.find("checkpoint_sound"))
            if (auto* source = sound->getComponent<AudioSource>())
                source->playAt(trigger.position());
    } else if (tag == tags::GripBoost) {
        // Eight times the normal grip. It does not need the matching volume to end it:
        // onTriggerExit() restores the normal values on leaving any trigger.
        if (rotationset* r = rotationset::instance) {
            r->gripdown = true;
            r->tireGrip = 8000.0f;
            r->downforce = 400000.0f;
        }
    } else if (tag == tags::StuntStart) {
        // The follow camera must let go first, or it and the glide in lateUpdate() would both move
        // the same camera.
        setFollow(false);
        checker = true;
        e.time().setTimeScale(0.4f);
    } else if (tag == tags::StuntOn) {
        setFollow(false);
        e.time().setTimeScale(0.35f);
        checker = true;
    } else if (tag == tags::StuntOff) {
        EndStunt();
    } else if (tag == tags::GripLost) {
        if (auto* grip = gameObject().getComponent<HandleTyreGrip>())
            grip->setEnabled(false);
    } else if (tag == tags::GripBack) {
        if (auto* grip = gameObject().getComponent<HandleTyreGrip>())
            grip->setEnabled(true);
    } else if (tag == tags::ConstraintsOff) {
        if (m_Rigidbody)
            m_Rigidbody->setConstraints(RigidbodyConstraints::None);
    } else if (tag == tags::Finish) {
        finishSkid(other);
    } else if (tag == tags::StuntEnd) {
        // Unlike EndStunt(), this leaves the grip values and anicam untouched.
        setFollow(true);
        checker = false;
        e.time().setTimeScale(1.0f);
    } else if (tag == tags::LoopAssist) {
        // An entry kick on top of the forces in loopAssist(). With a 0.02 s step it is 60 m/s² for
        // one step, about 1.2 m/s more speed forward.
        if (m_Rigidbody)
            m_Rigidbody->addForce(gameObject().forward() * 3000.0f * step, ForceMode::Acceleration);
        if (auto* car = gameObject().getComponent<CarController>())
            car->currentSpeed = 300.0f;
    }
}

void player_Car::EndStunt() {
    engine().time().setTimeScale(1.0f);
    if (anicam)
        anicam->setEnabled(false);
    restoreGrip();
    setFollow(true);
    checker = false;
}

void player_Car::finishSkid(Collider& finish) {
    settleFinishSkid(gameObject());
    finish.setEnabled(false); // the finish fires once
    engine().log().info("win ++++++++++");
}

// Only mode 0 marks the tagged player as drifting and damps the body on carcontrollers; the
// controls and the drag below are set in every mode. The order matters if carcontrollers carries
// this same body: the last write wins, and its drag ends at 2.5 rather than 2.
void player_Car::finishRuleSkid() {
    Engine& e = engine();
    if (saved::get(keys::Mode) == 0) {
        if (SceneObject* player = e.findWithTag(tags::Player))
            if (auto* car = player->getComponent<CarController>())
                car->drifting = true;
        if (carcontrollers)
            if (auto* body = carcontrollers->getComponent<Rigidbody>()) {
                body->setDrag(2.0f);
                body->setAngularDrag(5.0f);
            }
    }
    if (auto* car = gameObject().getComponent<CarController>()) {
        // The slide comes from locked rear wheels with the steering hard over: the foot brake is
        // released and the gas cut, and tyreSlip() then reports full slip for grounded rear wheels
        // from 40 km/h up.
        car->handbrake = 1.0f;
        car->brake = 0.0f;
        car->steering = -1.0f;
        car->counterSteering = 0.0f;
        car->cutGas = true;
    }
    if (m_Rigidbody)
        m_Rigidbody->setDrag(2.5f);
}

void player_Car::onTriggerStay(Collider& other) {
    if (other.gameObject().compareTag(tags::LoopAssist))
        loopAssist();
}

// Holds the car to the loop's surface, once per onTriggerStay() call. Yaw is frozen so it cannot
// turn off the track, and velocity is taken in the car's own axes to separate sideways slide (x)
// from travel (z).
void player_Car::loopAssist() {
    Engine& e = engine();
    e.log().info("circle triggered");
    if (!m_Rigidbody)
        return;
    m_Rigidbody->setConstraints(RigidbodyConstraints::FreezeRotationY);
    Vec3 local = m_Rigidbody->inverseTransformDirection(m_Rigidbody->velocity());
    xVel = local.x;
    zVel = local.z;
    if (rotationset* r = rotationset::instance) {
        r->gripdown = true;
        r->tireGrip = 3000.0f;
        r->downforce = 10000.0f;
    }
    const float step = e.time().fixedDeltaTime();
    SceneObject& car = gameObject();
    // Pushes against the sideways slide: at 2 m/s to the right, with the default tireGrip and a
    // 0.02 s step, the force is 2 * -140000 * 0.02 = -5600 along the car's right.
    m_Rigidbody->addForce(car.right() * xVel * (tireGrip * -140.0f) * step);
    // Presses the car towards its own floor, harder with speed, so the push follows the loop even
    // upside down. The absolute value keeps it pressing when the car rolls backwards.
    m_Rigidbody->addForce(car.up() * (-std::abs(zVel) * downforce) * step);
}

// Does not look at which volume was left, so leaving any trigger lifts the yaw freeze and resets
// the grip. If the car is still inside a loop volume, the next onTriggerStay() sets them again.
void player_Car::onTriggerExit(Collider&) {
    xVel = 0.0f;
    zVel = 0.0f;
    if (m_Rigidbody)
        m_Rigidbody->setConstraints(RigidbodyConstraints::None);
    restoreGrip();
}

void player_Car::changeCameraPosition() {
    engine().log().info("value" + std::to_string(switcher));
}

} // namespace skyramp
