#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/vehicle/VehicleSounds.h"
#include "platform/vehicle/detail/CarPhysics.h"

namespace skyramp {

using physics::toBt;
using physics::toGlm;

namespace {
constexpr float kMsToKmh = 3.6f;
// Drive fades out over this many km/h below the top speed.
constexpr float kTopSpeedFade = 10.0f;
// Resistance of a rolling car with no pedal pressed, as a deceleration (m/s²).
constexpr float kCoastingDeceleration = 0.25f;
// The bump stop is this many times stiffer than the spring.
constexpr float kBumpStopStiffness = 40.0f;
// Buttons and keys: a press reaches full lock over this long and lets go over this long.
constexpr float kDigitalRampInSeconds = 0.15f;
constexpr float kDigitalRampOutSeconds = 0.1f;
// A held button turns the car no harder than this sideways acceleration (m/s²), so the faster
// the car goes the less the wheels turn for it; about what a careful driver asks in a bend.
constexpr float kDigitalCornering = 9.0f;
// No input turns the wheels further than this sideways acceleration asks for: beyond it the tyres
// only scrub the speed away.
constexpr float kMostCornering = 22.0f;

// The front wheels' angle (degrees) at which a car with this wheelbase, at this speed, turns
// with the given sideways acceleration (the wheels rolling where they point).
float cornerAngle(float wheelbase, float speedMs, float acceleration) {
    const float v2 = std::max(speedMs * speedMs, 1e-3f);
    return glm::degrees(std::atan(acceleration * wheelbase / v2));
}

bool isDriven(DriveWheels drive, const WheelCollider& w) {
    // The second test compares two bools: front drive matches front wheels, and a value that is
    // neither All nor Front matches the rear ones.
    return drive == DriveWheels::All || (drive == DriveWheels::Front) == w.isFront();
}
} // namespace

CarController::CarController() = default;
CarController::~CarController() {
    if (world_)
        world_->removeListener(*this);
}

void CarController::awake() {
    // A positive topSpeed set before awake is kept.
    if (topSpeed <= 0.0f)
        topSpeed = data.engine.topSpeed;
    body_ = gameObject().getComponent<Rigidbody>();
    wheels_ = gameObject().getComponentsInChildren<WheelCollider>(true);
    // Fixes the wheel index order by position; wheels sharing a position keep their tree order.
    std::stable_sort(wheels_.begin(), wheels_.end(),
                     [](auto* a, auto* b) { return int(a->position) < int(b->position); });
    for (WheelCollider* w : wheels_)
        w->car_ = this;
    createVehicleSoundObjects(gameObject(), int(wheels_.size()));
    // Not fatal: createPhysics keeps returning false, so the car is simply never simulated.
    if (!body_)
        engine().log().error("CarController on '" + gameObject().name() +
                             "' needs a Rigidbody on the same object");
}

void CarController::onEnable() {
    world_ = PhysicsWorld::of(engine());
    if (world_)
        world_->addListener(*this);
}

void CarController::onDisable() {
    // Released first, because CarPhysics was built on this world's Bullet world.
    destroyPhysics();
    if (world_)
        world_->removeListener(*this);
    world_ = nullptr;
}

WheelCollider* CarController::wheel(WheelPosition position) const {
    for (WheelCollider* w : wheels_)
        if (w->position == position)
            return w;
    return nullptr;
}

float CarController::forwardSpeed() const {
    return body_ ? glm::dot(body_->velocity(), gameObject().forward()) : 0.0f;
}

float CarController::measuredSpeed() const {
    return body_ ? body_->speed() * kMsToKmh : 0.0f;
}

bool CarController::isGrounded() const {
    return wheelsOnGround() > 0;
}

int CarController::wheelsOnGround() const {
    return int(std::count_if(wheels_.begin(), wheels_.end(), [](auto* w) { return w->isGrounded(); }));
}

void CarController::bodyRemoved(Rigidbody& body) {
    // CarPhysics was built around this body's Bullet object and must go with it. A later
    // beforeSimulation can build a new one.
    if (&body == body_)
        destroyPhysics();
}

void CarController::destroyPhysics() {
    physics_.reset();
}

bool CarController::createPhysics() {
    if (!world_ || !body_ || !body_->bulletBody() || !body_->bulletBody()->isInWorld() || wheels_.empty())
        return false;
    // The wheels push the car without touching anything it could be woken by.
    body_->setCanSleep(false);
    btRigidBody& chassis = *body_->bulletBody();
    physics_ = std::make_unique<vehicle::CarPhysics>(*this, world_->bulletWorld(), world_, *body_, chassis);
    const SceneObject& car = gameObject();
    const Mat4 worldToCar = glm::inverse(car.localToWorld());
    const Vec3 scale = car.lossyScale();
    const auto& s = data.suspension;
    for (WheelCollider* w : wheels_) {
        btRaycastVehicle::btVehicleTuning t;
        t.m_suspensionStiffness = s.stiffness;
        t.m_suspensionCompression = s.compressionDamping;
        t.m_suspensionDamping = s.relaxationDamping;
        t.m_maxSuspensionTravelCm = w->suspensionTravel * 100.0f;
        t.m_maxSuspensionForce = s.maxForce;
        t.m_frictionSlip = w->isFront() ? data.tyres.frontGrip : data.tyres.rearGrip;
        // The mount in the body's frame, which sits at the centre of mass.
        const Vec3 mount = Vec3(worldToCar * glm::vec4(w->gameObject().position(), 1.0f));
        const Vec3 local = scale * (mount - body_->centerOfMass());
        btWheelInfo& info = physics_->vehicle.addWheel(toBt(local), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                       w->suspensionRestLength, w->radius, t, w->isFront());
        info.m_rollInfluence = data.tyres.rollInfluence;
    }
    physics_->raycaster.ground.assign(wheels_.size(), nullptr);
    physics_->raycaster.reach.assign(wheels_.size(), -1.0f);
    physics_->action.bumpStiffness = kBumpStopStiffness * s.stiffness;
    return true;
}

void CarController::takeDeviceInput() {
    if (!useDeviceInput) {
        lastDevice_.reset();
        return;
    }
    auto* input = engine().system<VehicleInputSystem>();
    if (!input)
        return;
    const DriverInput now = input->current();
    const bool all = !lastDevice_;
    if (all || now.throttle != lastDevice_->throttle)
        throttle = now.throttle;
    if (all || now.brake != lastDevice_->brake)
        brake = now.brake;
    if (all || now.handbrake != lastDevice_->handbrake)
        handbrake = now.handbrake;
    if (all || now.steering != lastDevice_->steering || now.digitalSteering != lastDevice_->digitalSteering) {
        steering = now.steering;
        digitalSteering = now.digitalSteering;
    }
    lastDevice_ = now;
}

void CarController::beforeSimulation(float) {
    if (!physics_ && !createPhysics())
        return;
    takeDeviceInput();
}

void CarController::applyControls(float dt) {
    btRaycastVehicle& v = physics_->vehicle;
    const btRigidBody& chassis = *v.getRigidBody();
    const btMatrix3x3& basis = chassis.getWorldTransform().getBasis();
    const btVector3 velocity = chassis.getLinearVelocity();
    const float fwd = velocity.dot(basis.getColumn(2));
    const float lateral = velocity.dot(basis.getColumn(0));
    const float fwdKmh = fwd * kMsToKmh;

    const float gas = cutGas ? 0.0f : std::clamp(throttle, 0.0f, 1.0f);
    const float pedal = std::clamp(brake, 0.0f, 1.0f);
    const float hand = std::clamp(handbrake, 0.0f, 1.0f);
    float drive = 0.0f;
    float braking = 0.0f;
    if (pedal > 0.05f && gas < 0.05f && fwd < 0.5f) {
        // Stopped (or rolling back) with the brake held: reverse.
        const float room = (data.engine.reverseTopSpeed + fwdKmh) / kTopSpeedFade;
        drive = -0.5f * data.engine.force * pedal * std::clamp(room, 0.0f, 1.0f);
    } else {
        drive = data.engine.force * gas * std::clamp((topSpeed - fwdKmh) / kTopSpeedFade, 0.0f, 1.0f);
        braking = data.brakes.force * pedal;
        if (fwd < -0.5f)
            braking += data.brakes.force * gas; // throttle while rolling back stops the car first
    }
    if (drive == 0.0f && braking == 0.0f)
        braking = data.mass * kCoastingDeceleration;

    int driven = 0;
    for (WheelCollider* w : wheels_)
        driven += isDriven(data.engine.drive, *w) ? 1 : 0;
    const float perWheelBrake = braking / float(std::max<size_t>(1, wheels_.size()));
    for (size_t i = 0; i < wheels_.size(); ++i) {
        const WheelCollider& w = *wheels_[i];
        const bool rear = !w.isFront();
        float engineForce = isDriven(data.engine.drive, w) && driven > 0 ? drive / float(driven) : 0.0f;
        float brakeForce = perWheelBrake;
        float grip = rear ? data.tyres.rearGrip : data.tyres.frontGrip;
        if (rear) {
            if (drifting)
                grip *= data.tyres.driftGrip;
            grip *= 1.0f + (data.tyres.handbrakeGrip - 1.0f) * hand;
            if (hand > 0.0f) {
                brakeForce += 0.5f * data.brakes.handbrakeForce * hand;
                engineForce = 0.0f;
            }
        }
        v.applyEngineForce(engineForce, int(i));
        v.setBrake(brakeForce * dt, int(i)); // Bullet takes the brake as an impulse per sub-step
        v.getWheelInfo(int(i)).m_frictionSlip = grip;
    }

    const auto& st = data.steering;
    const float speedShare = std::clamp(std::abs(fwdKmh) / std::max(1.0f, topSpeed), 0.0f, 1.0f);
    const float wheelbase = std::max(0.5f, data.wheels.frontAxle - data.wheels.rearAxle);
    float lock = st.lock + (st.highSpeedLock - st.lock) * speedShare;
    if (hand == 0.0f) // with the hand brake pulled the driver asks for a slide
        lock = std::min(lock, cornerAngle(wheelbase, std::abs(fwd), kMostCornering));
    const float wanted = std::clamp(steering, -1.0f, 1.0f);
    if (digitalSteering) {
        // Full or nothing from a button: ramp it in, let it go quickly, and ask less at speed.
        const bool letting = wanted == 0.0f || wanted * steerCommand_ < 0.0f;
        const float rate = dt / (letting ? kDigitalRampOutSeconds : kDigitalRampInSeconds);
        const float toward = letting ? 0.0f : wanted;
        steerCommand_ += std::clamp(toward - steerCommand_, -rate, rate);
        lock = std::min(lock, cornerAngle(wheelbase, std::abs(fwd), kDigitalCornering));
    } else {
        steerCommand_ = wanted; // a tilt, wheel or stick steers directly
    }
    float target = steerCommand_ * lock;
    if (std::abs(fwd) > 2.0f)
        target += counterSteering * glm::degrees(std::atan2(lateral, std::abs(fwd)));
    target = std::clamp(target, -st.lock, st.lock);
    const float maxTurn = st.speed * dt;
    steerDegrees_ += std::clamp(target - steerDegrees_, -maxTurn, maxTurn);
    for (size_t i = 0; i < wheels_.size(); ++i)
        if (wheels_[i]->isFront())
            v.setSteeringValue(glm::radians(steerDegrees_), int(i));
}

void CarController::afterSimulation(float) {
    if (!physics_)
        return;
    physics_->recastWheels();
    refreshWheels();
    currentSpeed = measuredSpeed();
}

void CarController::refreshWheels() {
    btRaycastVehicle& v = physics_->vehicle;
    const float fwd = forwardSpeed();
    for (size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider& w = *wheels_[i];
        const btWheelInfo& info = v.getWheelInfo(int(i));
        const auto& ray = info.m_raycastInfo;
        w.grounded_ = ray.m_isInContact;
        w.hit_ = WheelHit{toGlm(ray.m_contactPointWS), toGlm(ray.m_contactNormalWS),
                          w.grounded_ ? physics_->raycaster.ground[i] : nullptr};
        w.steerDegrees_ = glm::degrees(info.m_steering);
        // Derived from car speed, so a locked wheel still reports rolling: 10 m/s on a 0.3 m
        // radius is about 318 rpm. In the air the last value stays.
        if (w.grounded_)
            w.rpm_ = fwd / w.radius * 60.0f / (2.0f * float(M_PI));
        // Bullet reports 1 for full grip; this flips it so that 1 means sliding.
        w.skid_ = w.grounded_ ? std::clamp(1.0f - info.m_skidInfo, 0.0f, 1.0f) : 0.0f;
        const float travel = std::max(1e-4f, w.suspensionTravel);
        // Maps the length range to 1..0: with rest 0.3 and travel 0.1, a length of 0.2 gives 1,
        // 0.3 gives 0.5 and 0.4 gives 0.
        w.compression_ = std::clamp(
            (w.suspensionRestLength + travel - ray.m_suspensionLength) / (2.0f * travel), 0.0f, 1.0f);
        // The token is taken only when the pointer changes and expires with the model, so a
        // destroyed model is skipped instead of dereferenced. A null model has an empty token and
        // is skipped too.
        if (w.model != w.trackedModel_) {
            w.trackedModel_ = w.model;
            w.modelToken_ = w.model ? w.model->lifeToken() : std::weak_ptr<void>{};
        }
        if (SceneObject* model = w.modelToken_.expired() ? nullptr : w.model) {
            const btTransform& t = info.m_worldTransform;
            model->setPosition(toGlm(t.getOrigin()));
            model->setRotation(glm::normalize(toGlm(t.getRotation())));
        }
    }
}

} // namespace skyramp
