#pragma once
// The horde's bare scene plus what bosses, crates and pickups need: the
// containers for projectiles, drops and walls, the encounter templates and
// the arena marker, a spawn director (switched off: tests call it), the two
// cameras, a ground collider for the drop probe, a player body that hears
// projectiles and walls, and the HUD's boss bar and bomb flash.
#include <string>

#include "encounters/boss.h"
#include "encounters/boss_factory.h"
#include "encounters/boss_spawn_point.h"
#include "encounters/chest.h"
#include "progression/chest_panel.h"
#include "encounters/collectable_bomb.h"
#include "encounters/collectable_health.h"
#include "encounters/collectable_magnet.h"
#include "encounters/crate.h"
#include "encounters/encounters_builder.h"
#include "encounters/throwable.h"
#include "encounters/wall.h"
#include "horde_fixture.h"
#include "platform/animation/clip_player.h"
#include "platform/camera/virtual_camera.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "session/ui_manager.h"
#include "weapons/weapon_manager.h"

namespace horde_test {

constexpr const char* kPools = R"({"gemPool": 0, "gemLayer": 10, "gemPickupRadius": 0.6, "wallLayer": 20,
  "throwableLayer": 21, "pickupLayer": 22, "throwableRadius": 0.4, "bombRange": [8, 5, 16]})";

// A boss template; `extra` overrides keys ("\"size\": 20, ...").
inline std::string BossJson(const std::string& extra = "") {
  std::string j = R"({"type": "Boss1", "arenaType": "Rectangle", "baseHealth": 1000, "damage": 10,
    "wallDamage": 4, "cooldown": 1000, "xpValue": 7, "moveSpeed": 0, "rotationSpeed": 3, "bulletCount": 5,
    "bulletSpeed": 8, "bulletLifeTime": 4, "throwCenter": [0, 1, 1.5], "poolCount": 20, "size": 20,
    "radius": 1.5, "visual": {"shape": "Capsule", "size": [3, 4, 3], "color": "#9B1F4A"})";
  return j + (extra.empty() ? "" : ", " + extra) + "}";
}

class EncounterTest : public HordeTest {
 protected:
  void SetUp() override {
    HordeTest::SetUp();
    Log::SetMinimum(LogLevel::Warning);  // the player logs every hit it takes
    gm->objects = world->CreateObject("Objects")->tr();
    gm->walls = world->CreateObject("Walls")->tr();
    gm->groundMask = 1u << 9;
    BuildEncounterTemplates(*world, *gm, Reader(kPools));
    GameObject* ground = world->CreateObject("GroundBox");
    ground->layer = 9;
    auto* box = ground->AddComponent<BoxCollider>();
    box->size = Vector3(400, 0.2f, 400);
    box->center = Vector3(0, -0.1f, 0);
    GameObject* normal = world->CreateObject("NormalCam");
    gm->normalCam = normal->AddComponent<VirtualCamera>();
    GameObject* bossCam = world->CreateObject("BossCam", nullptr, false);
    gm->bossCam = bossCam->AddComponent<VirtualCamera>();
    auto* body = player->gameObject()->AddComponent<CapsuleCollider>();
    body->radius = 0.5f;
    body->height = 2.0f;
    body->center = Vector3(0, 1, 0);
    GameObject* range = world->CreateObject("CollectRange", player->tr);
    range->tag = "Player";
    player->collectRange = range->AddComponent<SphereCollider>();
    player->collectRange->isTrigger = true;
    player->collectRange->radius = 1.5f;
    BuildHud();
    chestPanel = ChestPanel::Build(*world);
    roster = world->CreateObject("WeaponManager")->AddComponent<WeaponManager>();  // its area queries
    spawnerObject = world->CreateObject("SpawnManager");
    spawner = spawnerObject->AddComponent<SpawnManager>();
    spawner->SetEnabled(false);  // tests place bosses and crates themselves
    Step();
  }

  // A boss of `json` as the spawn director's only entry, initialised (pooled, hidden).
  Boss* MakeBoss(const std::string& json = BossJson()) {
    spawner->bossTypes.clear();
    spawner->bossTypes.emplace_back();
    BossTypeClass& entry = spawner->bossTypes.back();
    entry.n = entry.prefName = "Boss1";
    entry.b = CreateBoss(*world, Reader(json), spawnerObject->tr());
    entry.b->Init(&entry);
    return entry.b;
  }
  // The director brings the boss in ten units ahead of the player.
  Boss* ArriveBoss(const std::string& json = BossJson()) {
    Boss* b = MakeBoss(json);
    spawner->currentBoss = &spawner->bossTypes.back();
    spawner->ActiveBoss();
    return b;
  }
  // Steps until the arena stands (at most `frames`).
  void UntilFighting(Boss* b, int frames = 120) {
    for (int i = 0; i < frames && !b->fighting(); ++i) Step();
  }
  // A pool of `n` crates of drop rate `rate`.
  void MakeCrates(int n, int rate) {
    spawner->crateClass.max = n;
    spawner->crateClass.Spawn(spawnerObject->tr());
    for (Crate* c : spawner->crateClass.availableCrates) c->dropRate = rate;
  }
  Crate* PlaceCrate(Vector3 where) {
    Crate* c = spawner->crateClass.GetCrate();
    c->tr->SetPosition(where);
    c->Activate();
    return c;
  }
  int Lying(Collectable* c) { return c->lying() ? 1 : 0; }

  GameObject* spawnerObject = nullptr;
  SpawnManager* spawner = nullptr;
  UIManager* ui = nullptr;
  ChestPanel* chestPanel = nullptr;
  WeaponManager* roster = nullptr;

 private:
  void BuildHud() {
    GameObject* go = world->CreateObject("UIManager");
    ui = go->AddComponent<UIManager>();
    ui->playerBar = world->CreateObject("PlayerBar");
    ui->bossBar = world->CreateObject("BossBar", nullptr, false);
    ui->bombFlash = world->CreateObject("BombFlash")->AddComponent<ClipPlayer>();
    ui->bombFlash->AddClip("BombFlash", 0.6f, [](float) {});
  }
};

}  // namespace horde_test
