/*
 * Enters the engine's and the game's component types and the named content generators in one
 * straight run, handing each type or group to a register function of its own. A type's function,
 * such as registerbuyupgrade, gives the shared eng::Registry the type's name with its fields and
 * operations, while a generator goes to the shared eng::Resources as a name paired with a
 * function. The engine's types go in first, then the game's components, with the generators mostly
 * towards the end.
 */
#include "game/game_types.h"

#include "content/generators/bike_generator.h"
#include "content/generators/bike_ghost.h"
#include "content/generators/bike_showroom.h"
#include "content/generators/course_blocks.h"
#include "content/generators/highway.h"
#include "content/generators/course_generators.h"
#include "content/generators/level_pickers.h"
#include "content/generators/level_select.h"
#include "content/generators/rider_helmets.h"
#include "content/generators/ranking_rows.h"
#include "content/generators/upgrade_rows.h"
#include "content/generators/road_tiles.h"
#include "content/generators/town_generator.h"
#include "content/generators/course_modes.h"
#include "content/generators/traffic_cars.h"
#include "content/generators/police_cars.h"
#include "content/generators/ui_pictures.h"
#include "content/generators/world_people.h"
#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/nav/nav_types.h"
#include "engine/physics/physics_types.h"
#include "engine/prefs/preference_gate.h"
#include "engine/render/render_types.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_types.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/bike/Skidmarks.h"
#include "game/bike/WheelSkidmarks.h"
#include "game/bike/expertmodee.h"
#include "game/bike/gearchange.h"
#include "game/bike/gyro.h"
#include "game/bike/imagechange.h"
#include "game/bike/minimap.h"
#include "game/bike/musat.h"
#include "game/bike/mutesound.h"
#include "game/bike/nappivari.h"
#include "game/bike/sound1.h"
#include "game/bike/sound5.h"
#include "game/bike/stuntbuttonnew.h"
#include "game/bike/stuntbuttonnewclosee.h"
#include "game/bike/taillight.h"
#include "game/bike/turbosound.h"
#include "game/modes/closepanel.h"
#include "game/modes/draglogic.h"
#include "game/world/TrafficLightsEU.h"
#include "game/modes/savepoint.h"
#include "game/modes/survival.h"
#include "game/modes/challenge.h"
#include "game/modes/challengecar.h"
#include "game/modes/challengecar2.h"
#include "game/modes/challengecube.h"
#include "game/modes/endlesscar2.h"
#include "game/modes/endlessghostlaskuri.h"
#include "game/modes/tarkastuspiste.h"
#include "game/modes/timeattack.h"
#include "game/modes/achi.h"
#include "game/modes/citymaali.h"
#include "game/modes/cityparent.h"
#include "game/modes/crate.h"
#include "game/modes/distanceCounter.h"
#include "game/modes/haastemaali.h"
#include "game/modes/hiddenitem.h"
#include "game/modes/roadDestruction.h"
#include "game/modes/roadGenerate.h"
#include "game/modes/selectdriftlevel.h"
#include "game/modes/selectlavalevel.h"
#include "game/modes/selecttrack.h"
#include "game/modes/vehicleScript.h"
#include "game/modes/gameTypeSelect.h"
#include "game/modes/gatesCreator.h"
#include "game/modes/gatesScript.h"
#include "game/modes/onScreenConrols.h"
#include "game/modes/screenfader.h"
#include "game/modes/timerCountDown.h"
#include "game/modes/vehiclePlayerScript.h"
#include "game/garage/RTtest.h"
#include "game/garage/paintcolors.h"
#include "game/garage/renderpyoritys.h"
#include "game/garage/savepaint.h"
#include "game/garage/selectpaint.h"
#include "game/online/LeaderboardManager.h"
#include "game/online/dailybonus.h"
#include "game/online/dailyevent.h"
#include "game/online/mainosnayta.h"
#include "game/online/verkkooma.h"
#include "game/online/eventtracker.h"
#include "game/online/rewardd.h"
#include "game/online/facebutton.h"
#include "game/online/offer2.h"
#include "game/online/rate.h"
#include "game/online/coinoffer.h"
#include "game/online/cointimer.h"
#include "game/garage/partsinfoo.h"
#include "game/garage/rendercamera.h"
#include "game/garage/renderiitietoo.h"
#include "game/garage/saveparts.h"
#include "game/garage/selectglobalmopo.h"
#include "game/garage/sellmenu.h"
#include "game/garage/selectparts.h"
#include "game/garage/garageshadow.h"
#include "game/garage/hidewhileopen.h"
#include "game/garage/move.h"
#include "game/garage/showoptions2.h"
#include "game/garage/showpartsselect.h"
#include "game/garage/savehelmet.h"
#include "game/garage/selecthelmetcolor.h"
#include "game/garage/selectvisor.h"
#include "game/garage/sliderpaintchange.h"
#include "game/garage/rendertiedot.h"
#include "game/garage/showmopot.h"
#include "game/garage/tuneslider.h"
#include "game/garage/buyupgrade.h"
#include "game/garage/minuslevel.h"
#include "game/modes/timechallengetimer.h"
#include "game/modes/wheeliearrival.h"
#include "game/modes/wheeliechallenge.h"
#include "game/ride/bikespawn.h"
#include "game/ride/coinprefab.h"
#include "game/ride/gamemenu.h"
#include "game/ride/shadowsettings.h"
#include "game/ride/levelloader.h"
#include "game/ride/newplayertestdrive.h"
#include "game/ride/openchallengee.h"
#include "game/ride/restart.h"
#include "game/ride/FPSDisplay.h"
#include "game/ride/SC_CursorTrail.h"
#include "game/ride/debugslider.h"
#include "game/ride/stopall.h"
#include "game/ride/startchallenge.h"
#include "game/world/hahmoragdoll.h"
#include "game/world/kyytilainen.h"
#include "game/world/sikalaan.h"
#include "game/world/walker.h"
#include "game/world/world_log.h"
#include "game/world/hajoavateline.h"
#include "game/world/nosturi.h"
#include "game/world/ridiglaatta.h"
#include "game/world/randomautot.h"
#include "game/world/randomjutut.h"
#include "game/world/randommotor.h"
#include "game/world/townmaster.h"
#include "game/world/Muehlenrad.h"
#include "game/world/Windrad.h"
#include "game/world/SchornsteinRauch.h"
#include "game/world/animhiastaja.h"
#include "game/world/pyorii.h"
#include "game/world/pyoriirengas.h"
#include "game/world/testirotatee.h"
#include "game/world/MenAndWomenAutoRotate.h"
#include "game/world/flarekoodi.h"
#include "game/world/poistaja.h"
#include "game/world/CameraFollow.h"
#include "game/world/LightmapBase.h"
#include "game/world/tyontopiste.h"
#include "game/world/props_log.h"
#include "game/world/normalcar.h"
#include "game/world/enemyspawner.h"
#include "game/world/enemyspawner2.h"
#include "game/world/car.h"
#include "game/world/car2.h"
#include "game/world/car2b.h"
#include "game/world/animcar.h"
#include "game/world/animcarnew.h"
#include "game/world/tunneliin.h"
#include "game/world/traffic_log.h"
#include "game/world/explosion.h"
#include "game/world/police_log.h"
#include "game/world/policecar.h"
#include "game/world/policecarnight.h"
#include "game/world/policespawner.h"
#include "game/world/survival_log.h"
#include "game/world/tyhmapoliisi.h"

namespace kaasu {

// Runs top to bottom with no condition and returns nothing. Calls written out like this have a
// fixed order, whereas initialisers of static objects in separate source files have no order
// between them in C++. A new component needs both its header included above and its call added
// here; with the header alone the build succeeds and the type is left out of this run.
void registerGameTypes() {
    // The eng:: prefix is needed because this function lives in namespace kaasu, where a plain
    // call would look for a game function. Standing first, these seven calls have finished before
    // the first game type is entered, so a game registration may count on them; a further engine
    // group belongs in this block.
    eng::registerPhysicsTypes();
    eng::registerRenderTypes();
    eng::registerUiTypes();
    eng::registerAudioTypes();
    eng::registerAnimTypes();
    eng::registerNavTypes();
    eng::registerPrefsTypes();
    // Traffic and police. A numbered or suffixed variant, such as car, car2 and car2b, has a
    // header and a call of its own, so adding another variant means adding both; it does not come
    // along with the type it resembles.
    registernormalcar();
    registerenemyspawner();
    registerenemyspawner2();
    registercar();
    registercar2();
    registercar2b();
    registeranimcar();
    registeranimcarnew();
    registertunneliin();
    registerpolicecar();
    registerpolicecarnight();
    registerpolicespawner();
    registerexplosion();
    registertyhmapoliisi();
    // The bike's own components. Capitals vary from type to type and C++ tells them apart, so a
    // call must copy the declared spelling exactly, odd or not; a wrong one stops the build
    // instead of dropping the type unnoticed.
    registerBikeControl();
    registerBikeAnimation();
    registerBikeCamera();
    registerSkidmarks();
    registerWheelSkidmarks();
    registerGyro();
    registergearchange();
    registerexpertmodee();
    registernappivari();
    registertaillight();
    registerturbosound();
    registerminimap();
    registerimagechange();
    registerstuntbuttonnewclosee();
    registerstuntbuttonnew();
    // "sound1" is the name of an object as well as of a type: buyupgrade::click() first finds the
    // object by that name and then asks it for its sound1 component. The object's name and the
    // type are separate things, so renaming one does not rename the other.
    registersound1();
    registersound5();
    registermusat();
    registermutesound();
    registerbikespawn();
    registercoinprefab();
    registergamemenu();
    registershadowsettings();
    registerrestart();
    registerFPSDisplay();
    registerSC_CursorTrail();
    registerstopall();
    registerdebugslider();
    registerlevelloader();
    registeropenchallengee();
    registerstartchallenge();
    registernewplayertestdrive();
    registerselecttrack();
    registerclosepanel();
    registerselectlavalevel();
    registerselectdriftlevel();
    registerrendertiedot();
    registertuneslider();
    // Enters the row's eight fields and the operations click, check and minuspower. Among the
    // fields, prize is the one start() takes over as the base price, so the value it holds before
    // the start decides what the row charges until check() replaces it.
    registerbuyupgrade();
    registerminuslevel();
    registershowpartsselect();
    registerselectparts();
    registersaveparts();
    registerpartsinfoo();
    registersliderpaintchange();
    registersavehelmet();
    registerselecthelmetcolor();
    registerselectvisor();
    registergarageshadow();
    registermove();
    registerhidewhileopen();
    registershowoptions2();
    registerselectglobalmopo();
    registersellmenu();
    registerrendercamera();
    // The operation is entered under the string "SimulateRenderTexure", the same one
    // RTtest::start() passes to invokeRepeating. Only the spelling ties the two together, so
    // change both at once.
    registerRTtest();
    registerpaintcolors();
    registerselectpaint();
    registersavepaint();
    registerrenderpyoritys();
    registershowmopot();
    registerrenderiitietoo();
    registerhaastemaali();
    registerdraglogic();
    registerTrafficLightsEU();
    registertimeattack();
    registerchallenge();
    registerchallengecube();
    registerchallengecar();
    registerchallengecar2();
    registertarkastuspiste();
    registerendlesscar2();
    registerendlessghostlaskuri();
    registertimechallengetimer();
    registerwheeliechallenge();
    registerwheeliearrival();
    registersurvival();
    registercrate();
    registerhiddenitem();
    registercitymaali();
    registercityparent();
    registersavepoint();
    registerachi();
    registerWalkers();
    registerRagdolls();
    registerkyytilainen();
    registersikalaan();
    registerWorldReport();
    registerTrafficReport();
    registerPropsReport();
    registerhajoavateline();
    registernosturi();
    registerridiglaatta();
    registerrandomautot();
    registerrandomjutut();
    registerrandommotor();
    registertownmaster();
    registerMuehlenrad();
    registerWindrad();
    registerSchornsteinRauch();
    registeranimhiastaja();
    registerpyorii();
    registerpyoriirengas();
    registertestirotatee();
    registerMenAndWomenAutoRotate();
    registerflarekoodi();
    registerpoistaja();
    registerCameraFollow();
    registerLightmapBase();
    registertyontopiste();
    registerPoliceReport();
    registerSurvivalReport();
    // These calls enter generators by the group, unlike the direct entries further down. Someone
    // looking for where a generator's name comes from has to search such functions too, because
    // the direct entries are not the full list.
    registerPeopleGenerators();
    registerTrafficGenerators();
    registerPoliceGenerators();
    registerModeGenerators();
    // Component types resume here after the generator groups, so the run is not split cleanly into
    // two halves. Search all of it before concluding that a type is absent.
    registerroadGenerate();
    registerroadDestruction();
    registerdistanceCounter();
    registervehicleScript();
    registerscreenfader();
    registertimerCountDown();
    registergatesScript();
    registergatesCreator();
    registeronScreenConrols();
    registergameTypeSelect();
    registervehiclePlayerScript();
    registerLeaderboardManager();
    registerverkkooma();
    registerdailybonus();
    registerdailyevent();
    registermainosnayta();
    registereventtracker();
    registerrewardd();
    registerfacebutton();
    registeroffer2();
    registerrate();
    registercoinoffer();
    registercointimer();
    registerUiPictures();
    // The second argument is the function itself, without call parentheses, so this line builds no
    // bike. The string is the key to ask for it by. Being plain text, a misspelt key still
    // compiles, whereas a misspelt register function does not. Key and function need not be
    // spelled alike: "garagerider" leads to generateGarageRider only because the next call pairs
    // them.
    eng::Resources::instance().registerGenerator("bike", generateBike);
    eng::Resources::instance().registerGenerator("garagerider", generateGarageRider);
    registerShowroomBikes();
    registerGhostBike();
    registerChallengeBlocks();
    registerHighway();
    eng::Resources::instance().registerGenerator("stuntcourse", generateStuntCourse);
    eng::Resources::instance().registerGenerator("woodtrack", generateWoodTrack);
    eng::Resources::instance().registerGenerator("gasstation", generateGasStation);
    eng::Resources::instance().registerGenerator("challengelevel", generateChallengeLevel);
    eng::Resources::instance().registerGenerator("levelextras", generateLevelExtras);
    eng::Resources::instance().registerGenerator("dailyride", generateDailyRide);
    // Three cities under three keys, each tied to a function of its own. registerGenerator accepts
    // any of these functions, so the compiler cannot notice two of them swapped; the wrong city
    // would simply appear under the key.
    eng::Resources::instance().registerGenerator("newcity", generateNewcity);
    eng::Resources::instance().registerGenerator("nightcity", generateNightcity);
    eng::Resources::instance().registerGenerator("pelicity", generatePelicity);
    eng::Resources::instance().registerGenerator("levelselect", generateLevelSelect);
    eng::Resources::instance().registerGenerator("rankingrows", generateRankingRows);
    eng::Resources::instance().registerGenerator("upgraderows", generateUpgradeRows);
    eng::Resources::instance().registerGenerator("levelpickers", generateLevelPickers);
    eng::Resources::instance().registerGenerator("roadtile", generateRoadTile);
    eng::Resources::instance().registerGenerator("roadpiece", generateRoadPiece);
    eng::Resources::instance().registerGenerator("roadcar", generateRoadCar);
    // The run ends here and nothing in it depends on this entry being last, so a further generator
    // can follow, with its header included at the top.
    eng::Resources::instance().registerGenerator("democar", generateDemoCar);
}

}  // namespace kaasu
