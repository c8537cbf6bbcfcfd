/*
 * Assembles the main scene in code: services, cameras, two canvases with their screens and
 * pop-ups, hooks that connect the puzzle code to other parts, and finally the game loop.
 * BuildMainScene drives it all, and the helpers above it return the controllers it wires together
 * later. Order matters: what is built later on a canvas covers what came before, and many builders
 * take pointers made by earlier ones. MainSceneOptions picks the win and fail screens and is read
 * during the build, so it must be set beforehand. Callbacks that touch a built object hold a Ref
 * or look it up when they run.
 */
#include "game/scenes/MainScene.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/AnimationClip.h"
#include "engine/tween/Animator.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/CameraSettings.h"
#include "game/core/EventHub.h"
#include "game/core/GameContext.h"
#include "game/core/MainGameServices.h"
#include "game/economy/BackgroundSetter.h"
#include "game/economy/BundleReward.h"
#include "game/economy/DailyReward.h"
#include "game/economy/EconomyUIBuilder.h"
#include "game/economy/LimitedTimeOffer.h"
#include "game/economy/MissionManager.h"
#include "game/economy/PiggyBank.h"
#include "game/economy/RewardData.h"
#include "game/economy/RewardScreen.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopOffer.h"
#include "game/economy/SkinShop.h"
#include "game/economy/SkinShopBuilder.h"
#include "game/economy/SpecialOfferUI.h"
#include "game/economy/TrailController.h"
#include "game/economy/WinStreakTracker.h"
#include "game/economy/WinStreakUI.h"
#include "game/leagues/PlayerRankHandler.h"
#include "game/leagues/PlayerRankUI.h"
#include "game/leagues/Rank.h"
#include "game/leagues/RankLadder.h"
#include "game/leagues/RankUIBuilder.h"
#include "game/meta/WormCollector.h"
#include "game/meta/islands/EnterIslandButton.h"
#include "game/puzzle/CameraController.h"
#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/ClickHandler.h"
#include "game/puzzle/DepthTextureRenderer.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/NavigationController.h"
#include "game/puzzle/NavigationMouseInput.h"
#include "game/puzzle/NavigationTouchInput.h"
#include "game/puzzle/PuzzleSeams.h"
#include "game/puzzle/RotateController.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/powerups/PowerUp.h"
#include "game/puzzle/powerups/PowerUpCollection.h"
#include "game/scenes/ChallengeBuilder.h"
#include "game/scenes/CheatMenuBuilder.h"
#include "game/scenes/GameOverScreenBuilder.h"
#include "game/scenes/HomeScreenBuilder.h"
#include "game/scenes/LeagueBuilder.h"
#include "game/scenes/PaintingsBuilder.h"
#include "game/scenes/PlayAidsBuilder.h"
#include "game/scenes/PowerUpsBuilder.h"
#include "game/scenes/ResultScreenBuilder.h"
#include "game/scenes/SettingsPanelBuilder.h"
#include "game/screens/CanvasController.h"
#include "game/screens/DefaultHomeScreen.h"
#include "game/screens/GameOverController.h"
#include "game/screens/GameplayStateController.h"
#include "game/screens/HomeSideButtons.h"
#include "game/screens/LevelCompleteABHandler.h"
#include "game/screens/LevelCompleteController.h"
#include "game/screens/LevelFailController.h"
#include "game/screens/LevelLoadStateController.h"
#include "game/screens/MainGameLoop.h"
#include "game/screens/PiggyBankFiller.h"
#include "game/screens/ResultScreenSeams.h"
#include "game/screens/SettingsButton.h"
#include "game/screens/SkipButton.h"
#include "game/screens/StarLevelControllers.h"
#include "game/screens/UnlockScreen.h"
#include "game/services/AnalyticEventsNotifier.h"
#include "game/services/ProgressionEventHandler.h"
#include "game/services/TwResources.h"
#include "game/ui/PanelClips.h"
#include "game/ui/SharedUIBuilder.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"

namespace game::scenes {
namespace {

using engine::ui::RectTransform;
using engine::ui::UIFactory;

constexpr glm::vec4 kReplayColor{0.30f, 0.69f, 0.31f, 1.0f};
constexpr int kOverlaySortingOrder = 10;

// Makes a rect follow its parent's size: the anchors sit on opposite corners and the zero size
// delta adds nothing to the span between them. The size given when the object was created no
// longer counts, so callers pass zero.
void Stretch(RectTransform* rect) {
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
}

// Anchored at a point of the parent (0..1 each way), offset in canvas units.
void Place(RectTransform* rect, glm::vec2 anchor, glm::vec2 offset) {
  rect->SetAnchors(anchor, anchor);
  rect->SetAnchoredPosition(offset);
}

// The framing offsets are data; a broken asset was already refused at boot,
// so a failure here only means the defaults.
CameraSettings ReadCameraSettings() {
  auto settings = CameraSettings::Load(TidewellSDK::TwResources::AssetsRoot() / "settings" /
                                       "CameraSettings.json");
  if (settings) return settings.value;
  engine::log::Error("Main: {}; the camera keeps its default framing", settings.error);
  return {};
}

// The system stays silent until something plays it, as it neither plays on awake nor loops. One
// play gives a single burst of 90 particles at time 0 and nothing after, since the rate over time
// is zero. Particles live 2 to 3 seconds, so the last ones outlast the duration of 2.
engine::ParticleSystem* MakeConfetti(const std::string& name, engine::Transform* parent,
                                     const glm::vec3& localPosition) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform().SetLocalPosition(localPosition);
  // Up and out of the bottom of the view.
  object->transform().SetLocalRotation(
      glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  auto* p = object->AddComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  p->looping = false;
  p->duration = 2.0f;
  p->rateOverTime = 0.0f;
  p->bursts = {engine::ParticleBurst{0.0f, 90, 1}};
  p->startLifetime = {2.0f, 3.0f};
  p->startSpeed = {8.0f, 14.0f};
  p->startSize = {0.2f, 0.4f};
  p->startColorA = {1.0f, 0.35f, 0.45f, 1.0f};
  p->startColorB = {0.30f, 0.75f, 1.0f, 1.0f};
  p->gravityModifier = 0.6f;
  p->shapeAngle = 35.0f;
  // In world space, particles already in flight keep their own path when the camera that carries
  // the emitter moves.
  p->simulationSpace = engine::ParticleSimulationSpace::World;
  p->colorOverLifetime = true;
  return p;
}

// The main camera, looking along +z at the level around z = 0, with the
// confetti, the overlay camera and the navigation on it.
void BuildCameras(engine::Scene& scene) {
  engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({0.0f, 0.0f, -30.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 50.0f;
  camera->backgroundColor = UIStyle::kBackdrop;

  engine::GameObject* overlayObject =
      engine::GameObject::Create("OverlayCamera", &cameraObject->transform());
  auto* overlay = overlayObject->AddComponent<engine::Camera>();
  // Clearing to a colour with zero alpha leaves the texture transparent wherever this camera draws
  // nothing, so the picture can be laid over something else.
  overlay->clearFlags = engine::CameraClearFlags::SolidColor;
  overlay->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
  overlay->depth = 1.0f;
  // The texture is shared: the overlay camera draws into it and the CameraController below holds
  // the same one, so both have to be given this object and not one each.
  auto overlayTexture = std::make_shared<engine::RenderTexture>(512, 512);
  overlay->targetTexture = overlayTexture;
  // Switched off from the start, so the second view costs no drawing until something activates the
  // object.
  overlayObject->SetActive(false);

  auto* cameras = cameraObject->AddComponent<CameraController>();
  cameras->mainCamera = camera;
  cameras->overlayCamera = overlay;
  cameras->overlayRenderTexture = overlayTexture;
  // The offsets are in camera space. Taking the 50 degrees as vertical, half the view at distance
  // 25 is 25 * tan(25), about 11.7, so an emitter at y -12 sits just under the lower edge. At
  // distance 12 the half height is about 5.6, and y -10 is well below it.
  cameras->confetti = MakeConfetti("Confetti", &cameraObject->transform(), {0.0f, -12.0f, 25.0f});
  cameras->uiConfetti =
      MakeConfetti("UIConfetti", &cameraObject->transform(), {0.0f, -10.0f, 12.0f});

  const CameraSettings framing = ReadCameraSettings();
  auto* navigation = cameraObject->AddComponent<NavigationController>();
  navigation->centerOffset = framing.centerOffset;
  navigation->fitOffset = framing.fitOffset;
  navigation->fitFill = framing.fitFill;
  // Touch and mouse are separate components that feed the same NavigationController, so the
  // framing values are set in one place only.
  cameraObject->AddComponent<NavigationTouchInput>()->navigationController = navigation;
  cameraObject->AddComponent<NavigationMouseInput>()->navigationController = navigation;
  // The depth renderer exists only when the settings ask for contact shading; without it the
  // camera has no such component, and code that looks for one must cope with that.
  if (framing.contactShading) {
    auto* depth = cameraObject->AddComponent<DepthTextureRenderer>();
    depth->depthCamera = camera;
    depth->depthMaterial = DepthTextureRenderer::MakeContactShadeMaterial();
  }

  auto* taps = scene.CreateObject("ClickHandler")->AddComponent<ClickHandler>();
  // Limits tap tests to the worms' collider layers, so other colliders in the scene do not take a
  // tap.
  taps->layerMask = Worm::COLLIDER_MASK;

  // Every level gets its turning component from here while it loads.
  PuzzleSeams::Get().addRotateController = [](Level& level, engine::GameObject& root) {
    return static_cast<engine::Component*>(RotateController::AddTo(level, root));
  };
}

engine::AnimationClip FadeClip(const std::string& name, float from, float to) {
  engine::AnimationClip clip;
  clip.name = name;
  clip.length = 0.3f;
  clip.tracks.push_back(
      {"", "CanvasGroup.alpha", engine::AnimationCurve::EaseInOut(0.0f, from, 0.3f, to)});
  return clip;
}

LevelLoadStateController* BuildLevelLoadScreen(engine::Scene& scene, RectTransform* canvas) {
  engine::GameObject* panel = UIFactory::CreateUIObject("LevelLoadState", canvas);
  Stretch(RectTransform::Of(*panel));
  // The fade clips added below drive this group's alpha, which fades the background, text and bar
  // as one.
  panel->AddComponent<engine::ui::CanvasGroup>();
  auto* background = UIFactory::CreateImage("Background", RectTransform::Of(*panel), {0.0f, 0.0f},
                                            "", UIStyle::kBackdrop);
  Stretch(RectTransform::Of(background->gameObject()));
  auto* text = UIFactory::CreateText("LoadingText", RectTransform::Of(*panel), {800.0f, 120.0f},
                                     "Loading...", 64, engine::ui::FontStyle::Bold);
  text->SetColor(UIStyle::kInk);
  text->SetRaycastTarget(false);
  Place(RectTransform::Of(text->gameObject()), {0.5f, 0.5f}, {0.0f, 120.0f});

  auto* barBack = UIFactory::CreateImage("ProgressBar", RectTransform::Of(*panel), {720.0f, 48.0f},
                                         "RoundedRect", {0.82f, 0.78f, 0.70f, 1.0f});
  Place(RectTransform::Of(barBack->gameObject()), {0.5f, 0.5f}, {0.0f, -40.0f});
  auto* fill = UIFactory::CreateImage("Fill", RectTransform::Of(barBack->gameObject()),
                                      {720.0f, 48.0f}, "RoundedRect", kReplayColor);
  // A filled horizontal image shows a share of its width: a fill amount of 0.25 uncovers 180 of
  // the 720 units. The fill has the same size as the bar behind it, so 1.0 covers it completely.
  fill->SetType(engine::ui::Image::Type::Filled);
  fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);

  auto* clips = panel->AddComponent<engine::ClipPlayer>();
  clips->AddClip(FadeClip("LoadingEnter", 0.0f, 1.0f));
  clips->AddClip(FadeClip("LoadingExit", 1.0f, 0.0f));

  auto* controller = panel->AddComponent<LevelLoadStateController>();
  controller->animation = clips;
  controller->backgroundImg = background;
  controller->loadingText = text;
  controller->starVariantLoadingTextColor = {1.0f, 1.0f, 1.0f, 1.0f};
  controller->levelAssetsRoot = scene.CreateObject("LevelAssets");
  // A challenge plays its current stage; none (logged) plays the regular level.
  controller->challengeStageLevel = [](const ChallengeLevelData& data) {
    return data.GetLevel().value_or(std::filesystem::path());
  };
  // The bar follows the level's progress directly.
  engine::Ref<engine::ui::Image> bar(fill);
  // These three functions are stored on the controller, so they hold a Ref and not the raw image
  // pointer; once the image is gone the first two do nothing.
  controller->progressBar.resetToEmpty = [bar] {
    if (bar) bar->SetFillAmount(0.0f);
  };
  controller->progressBar.setTarget = [bar](float target) {
    if (bar) bar->SetFillAmount(target);
  };
  // The target is applied without easing, so after setTarget(0.4) the shown progress is 0.4 at
  // once. If the image no longer exists the answer is 1, a full bar, so that code waiting for the
  // bar to fill is not left waiting.
  controller->progressBar.shownProgress = [bar] { return bar ? bar->fillAmount() : 1.0f; };
  return controller;
}

GameplayStateController* BuildGameplayScreen(RectTransform* canvas) {
  engine::GameObject* panel = UIFactory::CreateUIObject("GameplayState", canvas);
  Stretch(RectTransform::Of(*panel));
  panel->AddComponent<engine::ui::CanvasGroup>();
  RectTransform* root = RectTransform::Of(*panel);

  // Both titles are made at the same spot at the top centre, which is why the challenge one is
  // switched off below; showing both would print one over the other.
  auto title = [&](const char* name) {
    auto* t =
        UIFactory::CreateText(name, root, {900.0f, 110.0f}, "", 72, engine::ui::FontStyle::Bold);
    t->SetColor(UIStyle::kInk);
    t->SetRaycastTarget(false);
    Place(RectTransform::Of(t->gameObject()), {0.5f, 1.0f}, {0.0f, -170.0f});
    return t;
  };
  auto* levelText = title("LevelText");
  auto* challengeText = title("ChallengeLevelText");
  challengeText->gameObject().SetActive(false);

  engine::GameObject* counterSlot = UIFactory::CreateUIObject("MoveCount", root);
  Place(RectTransform::Of(*counterSlot), {0.5f, 1.0f}, {0.0f, 0.0f});

  auto* controller = panel->AddComponent<GameplayStateController>();
  // Called twice, for the variants with and without lives, which share one position. The helper
  // may capture by reference because it is used only inside this function, but the click listener
  // outlives the function and therefore takes its Ref by value. The controller has to be added
  // before the first call, since the Ref is made from it.
  auto replay = [&](const char* name) {
    auto* b = UIFactory::CreateButton(name, root, {200.0f, 110.0f}, "Replay", kReplayColor);
    Place(RectTransform::Of(b->gameObject()), {0.0f, 1.0f}, {150.0f, -170.0f});
    engine::Ref<GameplayStateController> ref(controller);
    b->onClick.AddListener(
        [ref] {
          if (ref) ref->OnReplayButton();
        },
        controller);
    return &b->gameObject();
  };
  engine::GameObject* replayPos = UIFactory::CreateUIObject("ReplayButtonPos", root);
  Place(RectTransform::Of(*replayPos), {0.0f, 1.0f}, {150.0f, -300.0f});
  engine::GameObject* sideLeft = UIFactory::CreateUIObject("SideItemsLeft", root);
  Place(RectTransform::Of(*sideLeft), {0.0f, 0.5f}, {110.0f, 0.0f});

  controller->levelText = levelText;
  controller->challengeLevelText = challengeText;
  controller->darkColor = UIStyle::kInk;
  controller->moveCount = counterSlot;
  controller->replayBtnLifeVariant = replay("ReplayButton");
  // The controller turns the button light on a dark background; its label
  // turns dark with it so that it still reads.
  if (EventHub* hub = EventHub::Instance())
    if (auto* label =
            controller->replayBtnLifeVariant->GetComponentInChildren<engine::ui::Text>()) {
      engine::Ref<engine::ui::Text> ref(label);
      // The subscription is handed to the controller to own, so that it does not end with this
      // block. The label is checked at each change, as it may be gone by then.
      controller->Own(hub->BackgroundChanged.AddListener(
          [ref](bool white) {
            if (ref) ref->SetColor(white ? UIStyle::kInk : UIStyle::kWhite);
          },
          -1, controller));
    }
  controller->replayBtnNoLifeVariant = replay("ReplayButtonNoLife");
  controller->replayButtonPos = replayPos;
  controller->sideItemsLayoutLeft = sideLeft->AddComponent<engine::ui::VerticalLayoutGroup>();

  // The skip for a video, offered late in a level; under the controller, which it follows.
  auto* skip =
      UIFactory::CreateButton("SkipButton", root, {200.0f, 110.0f}, "Skip", UIStyle::kOffer);
  Place(RectTransform::Of(skip->gameObject()), {0.0f, 1.0f}, {150.0f, -430.0f});
  auto* skipClips = skip->gameObject().AddComponent<engine::ClipPlayer>();
  skipClips->AddClip(FadeClip("SkipButtonActivate", 0.6f, 1.0f));
  auto* skipAnimator = skip->gameObject().AddComponent<engine::Animator>();
  // The trigger finds its clip by name, so the second string must match the name given to FadeClip
  // two statements earlier.
  skipAnimator->AddTrigger("Activate", "SkipButtonActivate");
  auto* skipButton = skip->gameObject().AddComponent<SkipButton>();
  skipButton->button = skip;
  skipButton->skipButtonAnimator = skipAnimator;
  skipButton->panelAnimation = PanelClips::AddTo(skip->gameObject(), "SkipButton");
  {
    // The extra block keeps this Ref local; another one with the same name, for the gameplay
    // controller, is declared further down.
    engine::Ref<SkipButton> ref(skipButton);
    skip->onClick.AddListener(
        [ref] {
          if (ref) ref->OnButton();
        },
        skipButton);
  }

  // Opens the cosmetics shop (found when clicked: it is built on the overlay later).
  auto* skins =
      UIFactory::CreateButton("SkinsButton", root, {200.0f, 110.0f}, "Skins", UIStyle::kOffer);
  // Below the settings gear, which takes the corner.
  Place(RectTransform::Of(skins->gameObject()), {1.0f, 1.0f}, {-150.0f, -310.0f});
  // Without a shop instance the click does nothing. The lambda captures nothing, so the order in
  // which the two canvases are built does not matter here.
  skins->onClick.AddListener(
      [] {
        if (SkinShop* shop = SkinShop::Instance()) shop->Open();
      },
      controller);
  engine::ui::Button* settings =
      SettingsPanelBuilder::BuildButton(root, "GameplaySettingsButton", {-110.0f, -170.0f});
  engine::Ref<GameplayStateController> ref(controller);
  settings->onClick.AddListener(
      [ref] {
        if (ref) ref->OnSettingsButton();
      },
      controller);
  return controller;
}

}  // namespace

// The options live in a slot of the current GameContext and are returned by reference, so a caller
// changes them in place. Setting them after BuildMainScene has run has no effect on the screens
// already made.
MainSceneOptions& MainSceneOptions::Get() {
  return GameContext::Current().Slot<MainSceneOptions>();
}

// Matches the whole text, with case: "star" gives Star, while "Star" and an empty string give
// nullopt. The caller decides what an unknown name means; nothing falls back to Default here.
std::optional<MainScreens> MainSceneOptions::ParseScreens(const std::string& text) {
  if (text == "default") return MainScreens::Default;
  if (text == "gameover") return MainScreens::GameOver;
  if (text == "misclick") return MainScreens::Misclick;
  if (text == "star") return MainScreens::Star;
  return std::nullopt;
}

// Expects to fill a fresh scene, once. The services come first, then the cameras, then the
// screens' canvas, the overlay canvas, and last the loop, which needs the finished controllers.
void BuildMainScene(engine::Scene& scene) {
  scene.CreateObject("MainGameServices")->AddComponent<MainGameServices>();
  // The player's rank, before the shop and the screens read it.
  scene.CreateObject("PlayerRankHandler")->AddComponent<PlayerRankHandler>();
  scene.CreateObject("MissionManager")->AddComponent<MissionManager>();
  BuildCameras(scene);

  engine::GameObject* loopObject = scene.CreateObject("MainGameLoop");

  // The screens' canvas; their panels go below it.
  engine::GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<engine::ui::RectTransform>();
  canvas->AddComponent<engine::ui::Canvas>();
  canvas->AddComponent<engine::ui::CanvasScaler>();
  auto* canvasController = canvas->AddComponent<CanvasController>();
  RectTransform* canvasRect = RectTransform::Of(*canvas);

  auto* gameplay = BuildGameplayScreen(canvasRect);
  ResultScreenBuilder::Complete complete =
      ResultScreenBuilder::BuildLevelComplete(canvasRect, /*withMissionList=*/true);
  ResultScreenBuilder::Fail fail = ResultScreenBuilder::BuildLevelFail(canvasRect);
  // The state machine enters the first controller listed for a state.
  GameStateController* failScreen = fail.controller;
  // Null means that the ordinary level-complete handler alone serves a win; the tests further down
  // use this pointer as the sign of the star variant.
  GameStateController* starComplete = nullptr;
  // failScreen is the controller that enters on a loss, failPanel the object that the canvas
  // controller shows for it. The game-over variants replace only the first, the star variant
  // replaces both, and the default leaves both as built. The panel list near the end tells the
  // three cases apart by comparing these pointers with the ones in `fail`.
  engine::GameObject* failPanel = fail.content;
  switch (MainSceneOptions::Get().screens) {
    case MainScreens::GameOver:
      failScreen = GameOverScreenBuilder::BuildGameOver(canvasRect);
      break;
    case MainScreens::Misclick:
      failScreen = GameOverScreenBuilder::BuildMisclickGameOver(canvasRect);
      break;
    case MainScreens::Star: {
      starComplete = GameOverScreenBuilder::BuildStarComplete(canvasRect);
      auto* starFail = GameOverScreenBuilder::BuildStarFail(canvasRect);
      failScreen = starFail;
      failPanel = &starFail->gameObject();
      break;
    }
    case MainScreens::Default:
      break;
  }
  auto* home = HomeScreenBuilder::Build(canvasRect);
  // Over the result screens' backdrop, so the coins are seen to arrive.
  EconomyUIBuilder::TopBar topBar = EconomyUIBuilder::BuildTopBar(canvasRect);
  // Above the in-level screen, so it covers it while a large level loads.
  auto* levelLoad = BuildLevelLoadScreen(scene, canvasRect);

  // Pop-ups and flying currency, above every screen.
  engine::GameObject* overlay = scene.CreateObject("OverlayCanvas");
  overlay->AddComponent<engine::ui::RectTransform>();
  // Order 10 lifts this canvas over the screens' canvas, which keeps its default order, and still
  // leaves it under the start-up loading screen, which uses 100.
  overlay->AddComponent<engine::ui::Canvas>()->SetSortingOrder(kOverlaySortingOrder);
  overlay->AddComponent<engine::ui::CanvasScaler>();
  RectTransform* overlayRect = RectTransform::Of(*overlay);
  EconomyUIBuilder::BuildRefillLivesPopUp(overlayRect);
  SkinShopBuilder::Build(overlayRect);
  RewardScreen::Build(overlayRect);
  // The island variant's worm count and island button, on the play screen.
  WormCollector::Build(RectTransform::Of(gameplay->gameObject()));
  EnterIslandButton::Build(RectTransform::Of(gameplay->gameObject()));
  // Under the coins it pays and the unlock screen it opens.
  PlayerRankUI* rankBar =
      RankUIBuilder::BuildRankBar(RectTransform::Of(gameplay->gameObject()), overlayRect);
  // The unlock screen is built further down, so it is looked up when an item is unlocked; a
  // pointer taken here would be null.
  rankBar->showUnlockedItem = [](ShopItemData* item) {
    if (UnlockScreen* unlock = UnlockScreen::Instance()) unlock->DoUnlockItem(item);
  };
  DailyReward::Build(overlayRect,
                     TidewellSDK::TwResources::AssetsRoot() / "dailyreward" / "days.json",
                     TidewellSDK::TwResources::AssetsRoot() / "rewards");
  scene.CreateObject("PiggyBank")->AddComponent<PiggyBank>();
  scene.CreateObject("PiggyBankFiller")->AddComponent<PiggyBankFiller>();
  PiggyBankUI::Build(overlayRect);
  // Loaded once and used twice: the shop gets the entire list, and the special offer below shares
  // one of the same entries through its pointer.
  const auto shopOffers =
      LoadShopOffers(TidewellSDK::TwResources::AssetsRoot() / "shop" / "offers.json",
                     TidewellSDK::TwResources::AssetsRoot() / "rewards");
  Shop::Build(overlayRect, shopOffers)->setSettingsButtonVisible = [](bool visible) {
    if (SettingsButton* button = SettingsButton::Instance()) button->SetVisible(visible);
  };
  // Keeps the first offer in the starter-pack slot; with two such offers in the list the later one
  // is passed over. With none the pointer stays null and is handed on as null.
  std::shared_ptr<const SpecialOfferSO> starterPack;
  for (const auto& o : shopOffers)
    if (!starterPack && o->slot == ShopOfferSlot::StarterPack) starterPack = o;
  SpecialOfferUI::Build(overlayRect, starterPack);
  BundleReward::Build(overlayRect);
  scene.CreateObject("SpecialOfferHandler")->AddComponent<SpecialOfferHandler>();
  scene.CreateObject("WinStreakTracker")->AddComponent<WinStreakTracker>()->chestDatas =
      LoadWinStreakChests(TidewellSDK::TwResources::AssetsRoot() / "winstreak" / "chests.json",
                          TidewellSDK::TwResources::AssetsRoot() / "rewards");
  // Under the coins and gems a finished painting pays.
  BuildPaintings(scene, *gameplay, overlayRect);
  // The blasts take the coin and gem icons of the top bar, so that bar has to be built before
  // them.
  SharedUIBuilder::BuildCurrencyBlasts(overlayRect, topBar.coinIcon, topBar.gemIcon);
  SharedUIBuilder::BuildNoInternetPopUp(overlayRect);
  UnlockScreen::Build(overlayRect);
  auto* rank = scene.CreateObject("Rank")->AddComponent<Rank>();
  RankLadder* rankLadder = RankUIBuilder::BuildLadder(overlayRect, rank);
  // The button sits on the home screen but opens a ladder on the overlay, so both must exist by
  // now.
  RankUIBuilder::BuildSideButton(RectTransform::Of(home->gameObject()), rankLadder);

  // The equipped cosmetics on the level: the background behind it, trails behind tapped worms.
  scene.CreateObject("BackgroundSetter")->AddComponent<BackgroundSetter>();
  scene.CreateObject("TrailController")->AddComponent<TrailController>();
  // These hooks are held outside the scene and may be called after it is gone. They capture
  // nothing and work from their arguments alone, so building the scene again simply assigns them
  // anew and leaves no stale pointer behind.
  PuzzleSeams::Get().notifyPowerUpUse = [](PowerUp& powerUp, Level*) {
    AnalyticEventsNotifier::NotifyPowerUpUse(powerUp.AnalyticID(),
                                             powerUp.GetCurrentLevelBoughtCount());
  };
  PuzzleSeams::Get().notifySkinUse = [](const std::string& name) {
    AnalyticEventsNotifier::NotifySkinUse(name);
  };
  PuzzleSeams::Get().notifyExtraMove = [](Level& level) {
    AnalyticEventsNotifier::NotifyExtraMove(level, 0);
  };
  ResultScreenSeams::Get().notifyLoseLifeLeave = [](bool leave) {
    AnalyticEventsNotifier::NotifyLoseLifeLeave(leave);
  };
  // Level starts, wins, losses and restarts, for the dashboards.
  scene.CreateObject("ProgressionEventHandler")->AddComponent<ProgressionEventHandler>();
  BuildPlayAids(*gameplay, overlayRect);
  BuildPowerUps(scene, *gameplay, overlayRect);
  // Power-up rewards add charges to the asset they name.
  RewardOwners::Get().addPowerUpCharge = [](const std::string& name, int charges) {
    if (PowerUp* p = PowerUpCollection::Shared().Find(name)) {
      p->AddCharge(charges);
    } else {
      engine::log::Error("Reward: no power-up named '{}'; {} charges not given", name, charges);
    }
  };
  SettingsPanelBuilder::Panel settings = SettingsPanelBuilder::Build(overlayRect);
  // The cheat menu is attached to the settings panel's title, so the panel must be built first.
  CheatMenuBuilder::Build(overlayRect, settings.title);
  // Asks once for a store review, from level 20.
  GameOverScreenBuilder::BuildReviewPrompt(overlayRect);
  GameOverScreenBuilder::BuildCrossPromo(overlayRect, RectTransform::Of(home->gameObject()));

  auto* levelComplete =
      scene.CreateObject("LevelCompleteABHandler")->AddComponent<LevelCompleteABHandler>();
  // The handler stands in for the plain controller in the loop's list; the plain one is reached
  // through it. The league controller is added below only if it was built, and is otherwise left
  // unset.
  levelComplete->levelCompleteController = complete.controller;
  // The league variant's objects, when its assets load.
  LeagueBuilder::League league = LeagueBuilder::Build(scene, canvasRect, overlayRect);
  LeagueBuilder::BuildProfile(overlayRect);
  // Over everything the home screen shows, and told of its entry.
  if (auto* streakButton = home->gameObject().GetComponentInChildren<WinStreakSideButton>(true)) {
    // The streak screen needs the side button that the home screen's builder made; the search
    // includes inactive objects, so a hidden button is found as well. If the home screen has no
    // such button, neither the streak screen nor its entry callback is made.
    engine::Ref<WinStreakUI> streakUi(WinStreakUI::Build(overlayRect, &streakButton->gameObject()));
    engine::Ref<DefaultHomeScreen> homeRef(home);
    home->onEnter.push_back([streakUi, homeRef] {
      if (streakUi) streakUi->OnEnterGameState(homeRef.get());
    });
  }
  // Starts as the plain screen's content and is swapped for the league's, so that the panel shown
  // on a win belongs to the same variant as the controller.
  engine::GameObject* completeContent = complete.content;
  if (league.levelComplete.controller) {
    levelComplete->leaguelevelCompleteController = league.levelComplete.controller;
    completeContent = league.levelComplete.content;
  }

  // In the default variant both panels are listed. With a game-over screen the fail controller
  // differs while failPanel is still the plain content, so no LevelFailed panel is added. In the
  // star variant both fail pointers differ, so the star fail object is listed, while the
  // LevelCompleted panel is left out.
  canvasController->statePanels.clear();
  if (!starComplete)
    canvasController->statePanels.push_back({GameState::LevelCompleted, completeContent});
  // A game-over screen shows and hides its own object.
  if (failScreen == fail.controller || failPanel != fail.content)
    canvasController->statePanels.push_back({GameState::LevelFailed, failPanel});

  // Takes the load and home screens by reference and returns controllers of its own, which join
  // the loop's list at the end of this function.
  ChallengeBuilder::Built challenges =
      ChallengeBuilder::Build(scene, canvasRect, overlayRect, *levelLoad, *home);
  ChallengeBuilder::BuildWheelButton(RectTransform::Of(complete.controller->gameObject()));

  // Made last: the loop initializes its controllers when it wakes, and the
  // play screen's controller then finds the lives display already awake.
  auto* loop = loopObject->AddComponent<MainGameLoop>();
  // The order is the lookup order.
  loop->stateControllers = {levelLoad, gameplay, levelComplete, failScreen, home};
  // Position 2 is right after gameplay and before levelComplete, giving levelLoad, gameplay,
  // starComplete, levelComplete, failScreen, home. The first match wins, so the star screen takes
  // the win ahead of the ordinary handler. If the list above gains an entry before levelComplete,
  // check this index.
  if (starComplete) loop->stateControllers.insert(loop->stateControllers.begin() + 2, starComplete);
  // The plain fail controller stays known to the loop, but behind its replacement: in the
  // game-over variant the list ends failScreen, home, fail.controller. Adding it unconditionally
  // would list it twice in the default variant, where failScreen is the same object.
  if (failScreen != fail.controller) loop->stateControllers.push_back(fail.controller);
  // Challenge controllers go last, so for a state that a controller above also handles, the one
  // above is found first.
  for (GameStateController* c : challenges.controllers) loop->stateControllers.push_back(c);
}

}  // namespace game::scenes
