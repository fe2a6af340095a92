#include "Garage.h"

// Sections: [the hall and its bays] [the walking character] [the garage's screen]
// [the controller and the hand-over] [garage buttons]

#include "LevelDesigns.h"
#include "TrackPieces.h"
#include "TrackWorld.h"
#include "VehicleDesigns.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/UiBuilder.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Timer.h"
#include "game/garage/CharacterMatChange.h"
#include "game/garage/ChaseCamera.h"
#include "game/garage/FallingSnow.h"
#include "game/garage/GarageVisit.h"
#include "game/garage/PhotoModeSwitch.h"
#include "game/garage/ThirdPersonCarSelection.h"
#include "game/garage/ThirdPersonEnterExit.h"
#include "game/garage/ThirdPersonVehicleHandler.h"
#include "game/garage/WalkCycle.h"
#include "game/shell/HideUnderModal.h"
#include "game/shell/ORVAApplication.h"
#include "game/state/PlayerCar.h"
#include "game/state/PrefKeys.h"
#include "game/state/VehicleOwnership.h"
#include "game/scenes/PanelColors.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace game::scenes {

namespace {

using engine::Anchor;
using engine::PrimitiveType;
using engine::TextAnchor;
namespace ui = engine::ui;

/// Which vehicle stands in each garage bay, in the order of the garage's list; its vehicle number
/// (index into the scene's cars) and its price come from the game's one vehicle table.
/// A car's price on its panel, or OWNED once it is the player's (bought here or on the vehicle
/// selection screen): a panel left open through the purchase shows what the car now is.
class CarPriceLabel : public engine::Behaviour {
    SD_COMPONENT(CarPriceLabel, engine::Behaviour)

public:
    SD_PROPERTY(int, vehicleNo) = -1;
    SD_PROPERTY(int, price) = 0;

    void onEnable() override { refresh(); }
    void update() override { refresh(); }

private:
    void refresh() {
        auto* label = gameObject().getComponent<engine::Text>();
        if (!label) return;
        const std::string shown = price == 0                          ? std::string("FREE")
                                  : state::wasVehicleBought(vehicleNo) ? std::string("OWNED")
                                                                       : std::to_string(price) + " coins";
        if (label->text != shown) label->text = shown;
    }
};

struct Parking {
    VEHICLE_LIST name;
    // Indexes both `vehicleDesigns()` and the scene's `cars`, so those two must keep the same
    // order. The bay number is a different number: bay 0 holds vehicle 1.
    int vehicleNo;
    // In coins; 0 is shown as "FREE" on the property panel.
    int price;
};
Parking parking(int bay) {
    const auto name = static_cast<VEHICLE_LIST>(bay);
    const int vehicleNo = state::vehicleNoOfGarageName(vehicleListName(name));
    return {name, vehicleNo, state::vehiclePrice(vehicleNo)};
}

// The hall stands on the ground beside the start deck, its bays in a row along x, open to +z.
constexpr float kBayWidth = 6.0f;
constexpr float kHallX = -78.0f; ///< the first bay's centre
constexpr float kBayZ = -236.0f; ///< where the display models stand
constexpr float kBayDepth = 9.0f;
constexpr float kWallHeight = 5.0f;
constexpr engine::Color kHallWall{0.78f, 0.76f, 0.72f, 1.0f};
constexpr engine::Color kHallFloor{0.30f, 0.31f, 0.34f, 1.0f};
constexpr engine::Color kShutter{0.55f, 0.58f, 0.62f, 1.0f};
constexpr engine::Color kPanel{0.04f, 0.06f, 0.11f, 0.90f};
constexpr engine::Color kBuy{0.95f, 0.62f, 0.08f, 1.0f};

// Bay 0 is centred at -78 and bay 8 at -78 + 6 * 8 = -30.
float bayX(int bay) {
    return kHallX + kBayWidth * static_cast<float>(bay);
}

engine::GameObject& look(engine::Scene& scene, engine::GameObject* parent, std::string name,
                         PrimitiveType type, const glm::vec3& position, const glm::vec3& scale,
                         const engine::Color& color) {
    return drawnShape(scene, parent, std::move(name), type, position, scale, color);
}

/// The static model of a vehicle in its bay: on a visit, the car as it looks in play; seen from
/// the track, body, cabin and wheels in the vehicle's own shape and paint.
engine::GameObject& displayModel(engine::Scene& scene, engine::GameObject* parent, const VehicleDesign& d,
                                 int vehicleNo, const glm::vec3& at, bool isVisit) {
    auto& model = scene.createObject("DisplayModel", parent);
    model.transform().setLocalPosition(at);
    if (isVisit) {
        buildShowcaseCar(scene, model, vehicleNo);
        return model;
    }
    const float wheelR = d.tuning.wheelRadius;
    const float bodyY = wheelR + d.bodySize.y * 0.5f;
    look(scene, &model, "Body", PrimitiveType::Box, {0, bodyY, 0}, d.bodySize, d.paint);
    look(scene, &model, "Cabin", PrimitiveType::Box,
         {0, bodyY + (d.bodySize.y + d.cabinSize.y) * 0.5f, d.cabinOffset}, d.cabinSize,
         {0.15f, 0.22f, 0.30f, 1.0f});
    for (const glm::vec3& mount : d.tuning.wheelPositions) {
        auto& tyre = look(scene, &model, "Tyre", PrimitiveType::Cylinder, {mount.x * 1.02f, wheelR, mount.z},
                          {wheelR * 2.0f, 0.32f, wheelR * 2.0f}, {0.08f, 0.08f, 0.08f, 1.0f});
        tyre.transform().setLocalEulerAngles({0, 0, 90});
    }
    return model;
}

// [the hall and its bays] ----------------------------------------------------------------------

struct Bay {
    // The parked model, for show only; the car that is driven is a separate object in
    // `parts.cars`.
    engine::GameObject* dummy = nullptr;
    // Carries the opening animation, which is disabled until the bay's vehicle is taken.
    engine::GameObject* shutter = nullptr;
};

Bay buildBay(engine::Scene& scene, engine::GameObject& hall, int i, bool isVisit) {
    const int vehicleNo = parking(i).vehicleNo;
    const VehicleDesign& design = vehicleDesigns()[static_cast<std::size_t>(vehicleNo)];
    Bay bay;
    const float x = bayX(i);
    // Walls between the bays, felt by the walking character.
    solidBlock(scene, &hall, "BayWall", {x - kBayWidth * 0.5f, kWallHeight * 0.5f, kBayZ - 1.0f},
               {0.3f, kWallHeight, kBayDepth}, kHallWall);
    bay.dummy = &displayModel(scene, &hall, design, vehicleNo, {x, 0.05f, kBayZ}, isVisit);
    look(scene, &hall, "BayFloor", PrimitiveType::Box, {x, 0.03f, kBayZ - 1.0f},
         {kBayWidth - 0.4f, 0.06f, kBayDepth}, kHallFloor);
    look(scene, &hall, "BayNumber", PrimitiveType::Box, {x, kWallHeight - 0.5f, kBayZ + 3.4f},
         {kBayWidth - 1.0f, 0.6f, 0.1f}, design.paint);

    // The roller shutter at the back of the bay: it rolls up when the bay's vehicle is taken.
    auto& shutter = scene.createObject("Shutter", &hall);
    shutter.transform().setLocalPosition({x, kWallHeight * 0.45f, kBayZ - kBayDepth * 0.5f - 0.8f});
    look(scene, &shutter, "Door", PrimitiveType::Box, {0, 0, 0},
         {kBayWidth - 0.5f, kWallHeight * 0.9f, 0.15f}, kShutter);
    for (int slat = 0; slat < 6; ++slat)
        look(scene, &shutter, "Slat", PrimitiveType::Box,
             {0, -kWallHeight * 0.4f + 0.7f * static_cast<float>(slat), 0.09f},
             {kBayWidth - 0.6f, 0.06f, 0.04f}, {0.40f, 0.42f, 0.46f, 1.0f});
    auto clip = engine::AnimationClip::create("ShutterOpen");
    const glm::vec3 closed = shutter.transform().localPosition();
    clip->animate("", engine::AnimationClip::Property::LocalPosition,
                  {{0.0f, closed}, {0.9f, closed + glm::vec3(0, kWallHeight * 0.85f, 0)}});
    auto& roll = shutter.addComponent<engine::Animation>();
    roll.clip = clip;
    roll.setEnabled(false);
    bay.shutter = &shutter;
    return bay;
}

// All lengths follow from the number of bays. For nine bays the walls run from x = -81 to -27,
// which makes the width 54 and the middle -54.
engine::GameObject& buildHall(engine::Scene& scene) {
    auto& hall = scene.createObject("Garage");
    const float first = bayX(0) - kBayWidth * 0.5f;
    const float last = bayX(kGarageVehicleCount - 1) + kBayWidth * 0.5f;
    const float width = last - first;
    const float mid = (first + last) * 0.5f;
    // The floor is 4 wider than the bays at each end and runs from z = -243 to -217. The kerbs
    // below stand on its left, right and front edges, so a change to its size must be made there
    // as well.
    look(scene, &hall, "HallFloor", PrimitiveType::Box, {mid, 0.01f, kBayZ + 6.0f},
         {width + 8.0f, 0.02f, 26.0f}, {0.42f, 0.43f, 0.45f, 1.0f});
    solidBlock(scene, &hall, "BackWall", {mid, kWallHeight * 0.5f, kBayZ - kBayDepth * 0.5f - 1.6f},
               {width, kWallHeight, 0.4f}, kHallWall);
    // Closes the last bay on its high-x side, the one side that `buildBay` leaves open.
    solidBlock(scene, &hall, "EndWall", {last, kWallHeight * 0.5f, kBayZ - 1.0f},
               {0.3f, kWallHeight, kBayDepth}, kHallWall);
    look(scene, &hall, "Roof", PrimitiveType::Box, {mid, kWallHeight + 0.2f, kBayZ - 1.0f},
         {width + 0.6f, 0.4f, kBayDepth + 1.6f}, {0.55f, 0.20f, 0.16f, 1.0f});
    // Low kerbs keep the walk in front of the bays.
    solidBlock(scene, &hall, "KerbLeft", {first - 4.0f, 0.5f, kBayZ + 6.0f}, {0.4f, 1.0f, 26.0f}, kHallWall);
    solidBlock(scene, &hall, "KerbRight", {last + 4.0f, 0.5f, kBayZ + 6.0f}, {0.4f, 1.0f, 26.0f}, kHallWall);
    solidBlock(scene, &hall, "KerbFront", {mid, 0.5f, kBayZ + 19.0f}, {width + 8.0f, 1.0f, 0.4f}, kHallWall);
    return hall;
}

// [the walking character] ----------------------------------------------------------------------

struct Walker {
    engine::GameObject* character = nullptr;
    engine::GameObject* camera = nullptr;
    CharacterMatChange* colours = nullptr;
};

constexpr engine::Color kSkin{0.93f, 0.76f, 0.62f, 1.0f};
constexpr engine::Color kHair{0.25f, 0.16f, 0.10f, 1.0f};
constexpr engine::Color kTrousers{0.18f, 0.20f, 0.28f, 1.0f};
constexpr engine::Color kShoes{0.12f, 0.10f, 0.09f, 1.0f};

/// A joint of the figure: an empty object the walk cycle turns, its limb hanging below it.
engine::GameObject& joint(engine::Scene& scene, engine::GameObject& parent, const char* name, const glm::vec3& at) {
    auto& j = scene.createObject(name, &parent);
    j.transform().setLocalPosition(at);
    return j;
}

/// The walking character's body, about 1.8 m tall on its feet at the character's origin, facing
/// +z: head, torso, arms and legs with hips, knees, shoulders and elbows that the walk cycle
/// turns. Drawn only: the character's capsule is what the garage feels.
void buildWalkerBody(engine::Scene& scene, engine::GameObject& character, const engine::MaterialRef& suit) {
    auto& figure = scene.createObject("Figure", &character);
    auto& cycle = character.addComponent<WalkCycle>();
    cycle.walk = character.getComponent<engine::CharacterController>();
    cycle.figure = &figure;
    const auto skin = litMaterial(kSkin), trousers = litMaterial(kTrousers);
    drawnShape(scene, &figure, "Pelvis", PrimitiveType::Box, {0, 0.95f, 0}, {0.34f, 0.16f, 0.21f}, trousers);
    drawnShape(scene, &figure, "Torso", PrimitiveType::Box, {0, 1.26f, 0}, {0.42f, 0.48f, 0.24f}, suit);
    drawnShape(scene, &figure, "Neck", PrimitiveType::Cylinder, {0, 1.53f, 0}, {0.12f, 0.08f, 0.12f}, skin);
    drawnShape(scene, &figure, "Head", PrimitiveType::Sphere, {0, 1.68f, 0}, glm::vec3(0.26f), skin);
    drawnShape(scene, &figure, "Hair", PrimitiveType::Sphere, {0, 1.75f, -0.015f}, {0.27f, 0.15f, 0.27f},
               litMaterial(kHair));
    for (float side : {-1.0f, 1.0f})
        drawnShape(scene, &figure, "Eye", PrimitiveType::Box, {side * 0.055f, 1.7f, 0.122f}, {0.04f, 0.035f, 0.02f},
                   litMaterial(kHair));

    for (float side : {-1.0f, 1.0f}) {
        const bool isLeft = side < 0.0f;
        auto& hip = joint(scene, figure, isLeft ? "LeftHip" : "RightHip", {side * 0.1f, 0.92f, 0});
        drawnShape(scene, &hip, "Thigh", PrimitiveType::Cylinder, {0, -0.21f, 0}, {0.15f, 0.42f, 0.15f}, trousers);
        auto& knee = joint(scene, hip, isLeft ? "LeftKnee" : "RightKnee", {0, -0.42f, 0});
        drawnShape(scene, &knee, "Shin", PrimitiveType::Cylinder, {0, -0.2f, 0}, {0.13f, 0.4f, 0.13f}, trousers);
        drawnShape(scene, &knee, "Shoe", PrimitiveType::Box, {0, -0.45f, 0.05f}, {0.14f, 0.1f, 0.26f},
                   litMaterial(kShoes));

        auto& shoulder = joint(scene, figure, isLeft ? "LeftShoulder" : "RightShoulder", {side * 0.28f, 1.47f, 0});
        drawnShape(scene, &shoulder, "UpperArm", PrimitiveType::Cylinder, {0, -0.15f, 0}, {0.12f, 0.3f, 0.12f}, suit);
        auto& elbow = joint(scene, shoulder, isLeft ? "LeftElbow" : "RightElbow", {0, -0.3f, 0});
        drawnShape(scene, &elbow, "Forearm", PrimitiveType::Cylinder, {0, -0.135f, 0}, {0.11f, 0.27f, 0.11f}, suit);
        drawnShape(scene, &elbow, "Hand", PrimitiveType::Sphere, {0, -0.3f, 0}, glm::vec3(0.12f), skin);

        (isLeft ? cycle.leftHip : cycle.rightHip) = &hip;
        (isLeft ? cycle.leftKnee : cycle.rightKnee) = &knee;
        (isLeft ? cycle.leftShoulder : cycle.rightShoulder) = &shoulder;
        (isLeft ? cycle.leftElbow : cycle.rightElbow) = &elbow;
    }
    cycle.pose();
}

Walker buildWalker(engine::Scene& scene) {
    Walker w;
    auto& character = scene.createObject("Player");
    character.setTag("Player");
    character.transform().setPosition({bayX(4), 0.05f, kBayZ + 13.0f});
    character.transform().setEulerAngles({0, 180, 0}); // facing the bays
    auto& walk = character.addComponent<engine::CharacterController>();
    walk.walkSpeed = 4.0f;
    walk.runSpeed = 8.0f;
    character.addComponent<ThirdPersonEnterExit>();

    // Its look: the suit (torso and arms) is one shared material, so the colour chooser
    // recolours all of it.
    auto suit =
        engine::Material::create(engine::Material::Shader::Lit, engine::colors::white, "CharacterSuit");
    buildWalkerBody(scene, character, suit);
    auto& colours = character.addComponent<CharacterMatChange>();
    colours.original_mat = suit;
    const std::array<std::array<std::uint8_t, 4>, 5> swatches{
        {{200, 40, 30, 255}, {30, 90, 200, 255}, {40, 160, 70, 255}, {240, 180, 20, 255}, {40, 40, 44, 255}}};
    engine::TextureRef* textures[] = {&colours.tex1, &colours.tex2, &colours.tex3, &colours.tex4,
                                      &colours.tex5};
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        const auto& c = swatches[i];
        *textures[i] = engine::Texture::create(1, 1, {c[0], c[1], c[2], c[3]});
    }
    w.colours = &colours;
    w.character = &character;

    auto& camera = scene.createObject("GarageCamera");
    auto& lens = camera.addComponent<engine::Camera>();
    lens.fieldOfView = 60.0f;
    lens.farClipPlane = 900.0f;
    auto& follow = camera.addComponent<ChaseCamera>();
    follow.target = &character;
    follow.distance = 6.5f;
    follow.height = 3.2f;
    follow.lookAhead = 4.0f;
    w.camera = &camera;
    return w;
}

// [the garage's screen] ------------------------------------------------------------------------

std::string statsText(const VehicleDesign& d) {
    // Rounds to the nearest whole number, where a plain cast would cut 99.6 down to 99.
    auto whole = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    // The force is in newtons, so dividing by 100 gives tenths of a kilonewton: 4560 becomes 46
    // and is printed as "4.6". Working in whole tenths avoids the six decimals that
    // `std::to_string` gives a float.
    const int tenthsOfKilonewtons = static_cast<int>(std::lround(d.tuning.maxEngineForce / 100.0f));
    // Grip is shown at ten times its tuning value, so a friction of 2.5 reads "25 / 30". The
    // limits after the slashes are fixed text and must be raised by hand if a design goes beyond
    // them.
    return "Top speed  " + whole(d.topSpeed) + " km/h\nEngine  " + std::to_string(tenthsOfKilonewtons / 10) +
           "." + std::to_string(tenthsOfKilonewtons % 10) + " kN\nWeight  " + whole(d.tuning.mass) +
           " kg\nGrip  " + whole(d.tuning.frictionSlip * 10.0f) + " / 30\nAir control  " +
           whole(d.tuning.airPitchAcceleration) + " / 7";
}

// Holds pointers to objects that belong to the scene, so copying or dropping this struct changes
// nothing on the screen.
struct GarageScreen {
    engine::GameObject* canvas = nullptr;
    engine::Button* select = nullptr;
    engine::Button* buy = nullptr;
    engine::Text* buyPrice = nullptr;
    engine::GameObject* purchaseDialog = nullptr;
    engine::Text* dialogPrice = nullptr;
    engine::Button* yes = nullptr;
    engine::Button* no = nullptr;
    engine::GameObject* lackDialog = nullptr;
    engine::Button* ok = nullptr;
    engine::GameObject* blackOut = nullptr;
    engine::Button* colourButton = nullptr;
    engine::GameObject* colourScreen = nullptr;
    // The index is the colour number passed to `ChangeMat`.
    std::vector<engine::Button*> colourButtons;
    // The index is the bay number, not the vehicle number.
    std::vector<engine::GameObject*> panels;
};

GarageScreen buildGarageScreen(engine::Scene& scene) {
    GarageScreen g;
    auto& canvas = ui::canvas(scene, "GarageCanvas", 4);
    g.canvas = &canvas;
    // The garage's own texts stand over its hall, so each wears a dark edge.
    auto& garageTitle = ui::text(canvas, "GarageTitle", "GARAGE", {Anchor::Top, {0, -70}, {400, 50}}, 40);
    garageTitle.fontStyle = engine::Text::FontStyle::Bold;
    garageTitle.shadow = true;
    ui::text(canvas, "GarageHelp",
             "Walk with W S, turn with A D, run with Shift. Step in front of a car to see it.",
             {Anchor::Bottom, {0, 24}, {1000, 36}}, 22)
        .shadow = true;
    for (int i = 0; i < kGarageVehicleCount; ++i) {
        const VehicleDesign& d =
            vehicleDesigns()[static_cast<std::size_t>(parking(i).vehicleNo)];
        auto& panel = ui::panel(canvas, std::string("Properties") + std::to_string(i),
                                {Anchor::Left, {180, 40}, {320, 300}}, kPanel)
                          .gameObject();
        ui::text(panel, "Name", d.name, {Anchor::Top, {0, -24}, {300, 44}}, 32, TextAnchor::MiddleCenter,
                 d.paint)
            .fontStyle = engine::Text::FontStyle::Bold;
        ui::text(panel, "Stats", statsText(d), {Anchor::Center, {0, -10}, {280, 180}}, 22,
                 TextAnchor::MiddleLeft);
        const int price = parking(i).price;
        auto& priceLabel = ui::text(panel, "Price", "", {Anchor::Bottom, {0, 22}, {280, 36}}, 26,
                                    TextAnchor::MiddleCenter, kPanelGold)
                               .gameObject()
                               .addComponent<CarPriceLabel>();
        priceLabel.vehicleNo = parking(i).vehicleNo;
        priceLabel.price = price;
        // "Buy this car?" and "Not enough coins" cover the middle of the hall, half over this
        // panel: it stands aside while either is up.
        panel.addComponent<HideUnderModal>();
        panel.setActive(false);
        g.panels.push_back(&panel);
    }
    g.select =
        &ui::button(canvas, "SelectCarButton", "DRIVE IT", {Anchor::Bottom, {0, 90}, {260, 70}}, kPanelGood, 30);
    g.buy = &ui::button(canvas, "BuyCarButton", "", {Anchor::Bottom, {0, 90}, {260, 70}}, kBuy, 30);
    if (auto* label = g.buy->gameObject().findChild("Text")) label->setActive(false);
    ui::text(g.buy->gameObject(), "BuyLabel", "BUY FOR", {Anchor::Top, {0, -10}, {240, 24}}, 18,
             engine::TextAnchor::MiddleCenter, ui::labelColorOn(kBuy));
    g.buyPrice = &ui::text(g.buy->gameObject(), "BuyPrice", "", {Anchor::Bottom, {0, 10}, {240, 40}}, 30,
                           engine::TextAnchor::MiddleCenter, ui::labelColorOn(kBuy));
    g.select->gameObject().setActive(false);
    g.buy->gameObject().setActive(false);

    g.colourButton =
        &ui::button(canvas, "ColourButton", "COLOUR", {Anchor::TopLeft, {90, -40}, {140, 48}}, kPanelNeutral, 22);
    g.colourScreen = &ui::panel(canvas, "CharacterColourScreen", {Anchor::Center, {0, 0}, {560, 200}}, kPanel)
                          .gameObject();
    ui::text(*g.colourScreen, "Title", "PICK A COLOUR", {Anchor::Top, {0, -24}, {500, 44}}, 32);
    const engine::Color swatches[] = {{0.78f, 0.16f, 0.12f, 1},
                                      {0.12f, 0.35f, 0.78f, 1},
                                      {0.16f, 0.63f, 0.27f, 1},
                                      {0.94f, 0.7f, 0.08f, 1},
                                      {0.16f, 0.16f, 0.17f, 1}};
    for (int c = 0; c < 5; ++c)
        g.colourButtons.push_back(&ui::button(
            *g.colourScreen, "Colour" + std::to_string(c), "",
            {Anchor::Center, {-200.0f + 100.0f * static_cast<float>(c), -20}, {80, 80}}, swatches[c]));

    g.purchaseDialog = &ui::panel(canvas, "PurchaseDialog", {Anchor::Center, {0, 0}, {520, 240}},
                                  {0.04f, 0.06f, 0.11f, 0.96f})
                            .gameObject();
    ui::text(*g.purchaseDialog, "Question", "Buy this car?", {Anchor::Top, {0, -40}, {480, 44}}, 32);
    g.dialogPrice = &ui::text(*g.purchaseDialog, "DialogPrice", "", {Anchor::Center, {0, 10}, {300, 44}}, 34,
                              TextAnchor::MiddleCenter, kPanelGold);
    g.yes =
        &ui::button(*g.purchaseDialog, "PurchaseYes", "YES", {Anchor::Bottom, {-100, 28}, {170, 58}}, kPanelGood);
    g.no =
        &ui::button(*g.purchaseDialog, "PurchaseNo", "NO", {Anchor::Bottom, {100, 28}, {170, 58}}, kPanelNeutral);
    g.lackDialog = &ui::panel(canvas, "LackCoinsDialog", {Anchor::Center, {0, 0}, {520, 220}},
                              {0.04f, 0.06f, 0.11f, 0.96f})
                        .gameObject();
    ui::text(*g.lackDialog, "Message", "Not enough coins yet.\nFinish levels to earn more!",
             {Anchor::Top, {0, -70}, {480, 90}}, 28);
    g.ok = &ui::button(*g.lackDialog, "LackCoinsOk", "OK", {Anchor::Bottom, {0, 26}, {170, 58}}, kPanelNeutral);
    // Both dialogues own the input while shown: the colour swatches and the car buttons under them
    // cannot be pressed.
    auto& purchaseModal = g.purchaseDialog->addComponent<engine::ModalScreen>();
    purchaseModal.defaultButton = g.yes;
    purchaseModal.backButton = g.no;
    auto& lackModal = g.lackDialog->addComponent<engine::ModalScreen>();
    lackModal.defaultButton = g.ok;
    lackModal.backButton = g.ok;
    g.purchaseDialog->setActive(false);
    g.lackDialog->setActive(false);

    auto& covers = ui::canvas(scene, "GarageCover", 30);
    g.blackOut =
        &ui::panel(covers, "GarageBlackOut", {Anchor::Stretch, {0, 0}, {0, 0}}, {0, 0, 0, 1}).gameObject();
    // While it is up, no key presses anything under it (a tap already stops at it).
    g.blackOut->addComponent<engine::ModalScreen>().holdsBackKey = true;
    g.blackOut->setActive(false);
    return g;
}

// [the controller and the hand-over] -----------------------------------------------------------

// The taken car goes to the level's start and becomes the player's car: everything that follows
// the player's car hears it once, from here.
void handOver(const GameplaySceneParts& parts, engine::GameObject& vehicle) {
    const VehicleObjects* taken = parts.carOf(vehicle);
    if (!taken) return;
    state::noteDrivenVehicle(static_cast<int>(taken - parts.cars.data()));
    if (parts.hasLevel) {
        const auto& start = parts.level().startPoint->transform();
        vehicle.transform().setPosition(start.position());
        vehicle.transform().setRotation(start.rotation());
        // The clock starts when the car does.
        parts.timer->StartTimer(levelDesigns()[static_cast<std::size_t>(parts.levelNo)].levelTime);
    }
    state::PlayerCar::change(vehicle);
}

} // namespace

ThirdPersonVehicleHandler* buildGarage(engine::Scene& scene, GameplaySceneParts& parts, bool isVisit) {
    auto& hall = buildHall(scene);
    std::vector<Bay> bays;
    for (int i = 0; i < kGarageVehicleCount; ++i)
        bays.push_back(buildBay(scene, hall, i, isVisit));
    if (!isVisit) return nullptr;

    GameController& controller = *parts.controller;
    HudObjects& hud = parts.hud;
    Walker walker = buildWalker(scene);
    GarageScreen screen = buildGarageScreen(scene);

    auto& garage = hall.addComponent<ThirdPersonVehicleHandler>();
    garage.coinsText = hud.coinsText;
    garage.Timer = hud.timerText ? hud.timerText->gameObject().parent() : nullptr;
    garage.DistanceTravelled = hud.distanceText ? hud.distanceText->gameObject().parent() : nullptr;
    garage.selectCarButton = screen.select;
    garage.purchaseBtn = screen.buy;
    garage.coinsTextInPurchaseBtn = screen.buyPrice;
    garage.purchaseDialog = screen.purchaseDialog;
    garage.coinsTextInDialog = screen.dialogPrice;
    garage.lackCoinsDialog = screen.lackDialog;
    garage.BlackOut = screen.blackOut;
    parts.garageCover = screen.blackOut;
    for (int i = 0; i < kGarageVehicleCount; ++i) {
        const Parking& p = parking(i);
        garage.playerVehicleArray.push_back({p.name, parts.cars[static_cast<std::size_t>(p.vehicleNo)].root,
                                             bays[static_cast<std::size_t>(i)].dummy, p.price,
                                             bays[static_cast<std::size_t>(i)].shutter});
        garage.VehicleProperties.push_back(screen.panels[static_cast<std::size_t>(i)]);

        auto& zone = triggerVolume(scene, &hall, "Bay" + std::to_string(i), {bayX(i), 1.2f, kBayZ + 6.5f},
                                   {kBayWidth - 1.0f, 2.4f, 4.0f});
        zone.addComponent<ThirdPersonCarSelection>().currentCarName = p.name;
    }

    // While the player walks, the level waits: no car, no clock, no driving controls.
    controller.Vehicles.clear();
    controller.startsCountdown = false;
    controller.DrivingCanvas = nullptr;
    controller.currentVehicleObj = nullptr;
    hud.drivingCanvas->setActive(false);
    const bool isTimed = state::keys::SelectedMode.get() == 0;
    garage.DisableObjectsAfterSelection = {walker.character, walker.camera, screen.canvas,
                                           parts.world.snowTps ? &parts.world.snowTps->gameObject()
                                                               : nullptr};
    garage.EnableObjectsAfterSelection = {hud.drivingCanvas};
    // The damage bar means nothing on foot: it comes back with the car, as the clock does.
    if (engine::GameObject* timeBox = hud.timerText ? hud.timerText->gameObject().parent() : nullptr)
        if (engine::GameObject* damage = timeBox->parent() ? timeBox->parent()->findChild("DamageBox") : nullptr) {
            damage->setActive(false);
            garage.EnableObjectsAfterSelection.push_back(damage);
        }
    if (isTimed && parts.screens.objective) {
        parts.screens.objective->setActive(false);
        garage.EnableObjectsAfterSelection.push_back(parts.screens.objective);
    }
    if (parts.world.snowTps) parts.world.snowTps->target = walker.character;
    parts.world.photoMode->viewFrom = walker.camera;

    screen.buy->onClick.connect(garage, &ThirdPersonVehicleHandler::showPurchaseDialog);
    screen.select->onClick.connect(garage, &ThirdPersonVehicleHandler::ShutterOpen);
    screen.yes->onClick.connect(garage, &ThirdPersonVehicleHandler::yesBtnPurchaseDialog);
    screen.no->onClick.connect(garage, &ThirdPersonVehicleHandler::noBtnPurchaseDialog);
    screen.ok->onClick.connect(garage, &ThirdPersonVehicleHandler::okBtnLackCoinsDialog);
    screen.colourScreen->setActive(false);
    walker.colours->CharacterChangeScree = screen.colourScreen;
    screen.colourButton->onClick.connect(*walker.colours, &CharacterMatChange::CharacterChangeClicked);
    for (int c = 0; c < 5; ++c)
        screen.colourButtons[static_cast<std::size_t>(c)]->onClick.addListener(
            [colours = engine::Ref<CharacterMatChange>(walker.colours), c] {
                if (colours) colours->ChangeMat(c);
            });
    // What the scene's build made, kept for the hand-over, which comes long after the build.
    auto built = std::make_shared<const GameplaySceneParts>(parts);
    garage.onVehicleTaken.addListener([built](engine::GameObject& vehicle) { handOver(*built, vehicle); });
    return &garage;
}

// [garage buttons] -----------------------------------------------------------------------------

void addGarageButtons(GameplaySceneParts& parts) {
    auto visit = [] {
        GarageVisit::request();
        engine::time().releaseAllTimeScaleHolds();
        ORVAApplication::LoadLevel("GamePlay");
    };
    ui::button(*parts.screens.pause, "GarageButton", "GARAGE", {Anchor::Top, {0, -378}, {160, 48}}, kBuy, 22)
        .onClick.addListener(visit);
    for (engine::GameObject* end :
         {parts.screens.result ? parts.screens.result->findChild("GameCompleteScreen") : nullptr,
          parts.screens.tryAgain, parts.screens.failed})
        if (end)
            ui::button(*end, "GarageButton", "GARAGE", {Anchor::Bottom, {0, 100}, {180, 46}}, kBuy, 22)
                .onClick.addListener(visit);
}

} // namespace game::scenes
