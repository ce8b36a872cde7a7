/*
 * Names the statistics by the text under which they are stored, first as constants for those the
 * tracker counts by itself, then in one ordered list that adds those of single cards. Only the
 * text is stored: a constant can be renamed, but a changed text no longer finds the counts kept
 * under the old one. Some texts differ from their constants, as "BiteCount" does. The list's size
 * is fixed at 118: more names than that do not compile, while fewer leave empty names at the end.
 */
#pragma once

#include <array>
#include <string_view>

/// The names under which statistics are stored. Those of single cards are reached only through the card mapping.
namespace Crovask::FrontEnd::StatisticsKeys
{
// Goes up by 1 at each reveal, for the game and the periods but not for the character.
inline constexpr std::string_view MORVANE_REVEAL_COUNT = "MorvaneRevealCount";
// In whole kilometres, rounded trip by trip. The same amount also goes into
// TOTAL_DISTANCE_TRAVELED.
inline constexpr std::string_view MORVANE_DISTANCE_TRAVELLED = "MorvaneDistanceTravelled";
// One for each defeat of a hunter, though the event comes twice; the tracker remembers the seat
// until the hunter is revived.
inline constexpr std::string_view MORVANE_TOTAL_KILLS = "MorvaneTotalKills";
// The biter's side of a bite. The same event adds to HUNTERS_TOTAL_TIMES_BITTEN for the hunter who
// was bitten.
inline constexpr std::string_view MORVANE_TOTAL_BITES = "BiteCount";
// Has an event of its own and is counted apart from MORVANE_TOTAL_DEATHS.
inline constexpr std::string_view MORVANE_TOTAL_SUICIDES = "MorvaneSuicide";
// Comes from the same event as HUNTERS_TOTAL_DEATHS; the tracker chooses between the two by asking
// whether the dead player is Morvane.
inline constexpr std::string_view MORVANE_TOTAL_DEATHS = "MorvaneTotalDeaths";
// Takes in event cards and those played as an ally. A card with a mapped statistic adds to that
// one too.
inline constexpr std::string_view MORVANE_TOTAL_CARDS_PLAYED = "MorvaneTotalCardsPlayed";
// Goes up together with TOTAL_WINS, when the players' side has won and the hunters have not.
inline constexpr std::string_view MORVANE_VICTORIES = "MorvaneVictories";
// One for each event, whatever became of the vampire before; no character is credited.
inline constexpr std::string_view MORVANE_VAMPIRES_MATURED = "VampiresMatured";
// The hunters' share of TOTAL_DAMAGE_DEALT: a hit of 2 by a hunter adds 2 to both, and one by
// Morvane only to the total.
inline constexpr std::string_view HUNTERS_TOTAL_DAMAGE_GIVEN = "HuntersDamageGiven";
// Kept for the character as well, which TOTAL_DISTANCE_TRAVELED is not.
inline constexpr std::string_view HUNTERS_DISTANCE_TRAVELLED = "HuntersDistanceTravelled";
// One for each visit, for the game, the periods and the visiting hunter's character.
inline constexpr std::string_view HUNTERS_HOSPITAL_VISITS = "HuntersHospitalVisitsCount";
// Counts the act of reserving, one for each event, and does not go down when a ticket is used.
inline constexpr std::string_view HUNTERS_TICKETS_RESERVED = "HuntersTicketsReserved";
// Counts the death of any player who is not Morvane, and enters it under the character too.
inline constexpr std::string_view HUNTERS_TOTAL_DEATHS = "HuntersTotalDeaths";
// The victim's side of a bite, entered under the bitten character. MORVANE_TOTAL_BITES is the
// other side.
inline constexpr std::string_view HUNTERS_TOTAL_TIMES_BITTEN = "HuntersTotalTimesBitten";
// Ordinary and event cards together, for the game and for the character who played them.
inline constexpr std::string_view HUNTERS_TOTAL_CARDS_PLAYED = "HuntersTotalCardsPlayed";
// One for the game, however many hunters are played at this device, and one for each of their
// characters.
inline constexpr std::string_view HUNTERS_VICTORIES = "HuntersVictories";
// Counted for the group: two local hunters who meet a vampire together add 1 to the game, not 2.
inline constexpr std::string_view HUNTERS_VAMPIRES_ENCOUNTERED = "VampiresEncountered";
// One for each combat in which a person at this device takes part, on either side, and one for
// each such character.
inline constexpr std::string_view TOTAL_COMBATS = "CombatCount";
// Grows by the number of moves that the event confirms, so one event may add more than 1.
inline constexpr std::string_view TOTAL_MOVES = "TotalMoves";
// Shared by both sides: a win adds 1 here and 1 to the victories of the side that won.
inline constexpr std::string_view TOTAL_WINS = "TotalWins";
// Has no counterpart by side, so a loss as Morvane and one as a hunter look the same here.
inline constexpr std::string_view TOTAL_LOSSES = "TotalLosses";
// The sum of damage, not the number of hits, for both sides and with the character.
inline constexpr std::string_view TOTAL_DAMAGE_DEALT = "TotalDamageDealt";
inline constexpr std::string_view TOTAL_DISTANCE_TRAVELED = "DistanceTravelled";
// Told by a separate event from TOTAL_DAMAGE_DEALT and counted by the amount of damage.
inline constexpr std::string_view TOTAL_SELF_DAMAGE_DEALT = "SelfDamageDealt";

/// All of them, in the order in which the account backend exchanges them.
inline constexpr std::array<std::string_view, 118> Keys{MORVANE_REVEAL_COUNT,
                                                        MORVANE_DISTANCE_TRAVELLED,
                                                        MORVANE_TOTAL_KILLS,
                                                        MORVANE_TOTAL_BITES,
                                                        MORVANE_TOTAL_SUICIDES,
                                                        MORVANE_TOTAL_DEATHS,
                                                        MORVANE_TOTAL_CARDS_PLAYED,
                                                        MORVANE_VICTORIES,
                                                        MORVANE_VAMPIRES_MATURED,
                                                        "MorvaneWolfFormsPlayed",
                                                        "MorvaneMisdirectsPlayed",
                                                        "MorvaneHidesPlayed",
                                                        "MorvaneFeedsPlayed",
                                                        "MorvaneDarkCallsPlayed",
                                                        "CustomsSearchUsed",
                                                        "DarknessReturnsUsed",
                                                        "DevilishPowerUsed",
                                                        "MorvaneBridesUsedPlay",
                                                        "MorvaneBridesUsedAlly",
                                                        "EnragedUsed",
                                                        "FalseTipUsed",
                                                        "GreatWolfUsedPlay",
                                                        "GreatWolfUsedAlly",
                                                        "HiddenSchemesUsed",
                                                        "BertramAshcombeUsedPlay",
                                                        "BertramAshcombeUsedAlly",
                                                        "NocturnalVisitUsed",
                                                        "RoadblockUsed",
                                                        "SeductionUsed",
                                                        "SensationalistPressUsed",
                                                        "SummonStormsUsed",
                                                        "UnearthlySwiftnessUsed",
                                                        "VampiricInfluenceUsed",
                                                        "WildHorsesUsed",
                                                        "AristocraticVampireUsed",
                                                        "BatsUsed",
                                                        "DesecratedSoilUsed",
                                                        "HoaxUsed",
                                                        "NewVampireUsed",
                                                        "RatsUsed",
                                                        "RecklessVampireUsed",
                                                        "SaboteurUsed",
                                                        "SpyUsed",
                                                        "ThrallBodyguardsUsed",
                                                        "ThrallMobUsed",
                                                        "UnnaturalFogUsed",
                                                        "WolvesUsed",
                                                        "ClawsUsed",
                                                        "EscapeAsBat",
                                                        "EscapeAsMist",
                                                        "FangsUsed",
                                                        "MesmerizeUsed",
                                                        "PlottingUsed",
                                                        "StrengthUsed",
                                                        HUNTERS_TOTAL_DAMAGE_GIVEN,
                                                        HUNTERS_DISTANCE_TRAVELLED,
                                                        HUNTERS_HOSPITAL_VISITS,
                                                        HUNTERS_TICKETS_RESERVED,
                                                        HUNTERS_TOTAL_DEATHS,
                                                        HUNTERS_TOTAL_TIMES_BITTEN,
                                                        HUNTERS_TOTAL_CARDS_PLAYED,
                                                        HUNTERS_VICTORIES,
                                                        HUNTERS_VAMPIRES_ENCOUNTERED,
                                                        TOTAL_COMBATS,
                                                        TOTAL_MOVES,
                                                        TOTAL_WINS,
                                                        TOTAL_LOSSES,
                                                        TOTAL_DAMAGE_DEALT,
                                                        TOTAL_DISTANCE_TRAVELED,
                                                        TOTAL_SELF_DAMAGE_DEALT,
                                                        "KnivesUsed",
                                                        "RiflesUsed",
                                                        "GarlicUsed",
                                                        "CrucifixesUsed",
                                                        "EscapesUsed",
                                                        "DodgesUsed",
                                                        "PistolsUsed",
                                                        "PunchesUsed",
                                                        "HolyCirclesUsed",
                                                        "HeavenlyHostUsed",
                                                        "DogsUsed",
                                                        "FastHorsesUsed",
                                                        "GarlicWreathsUsed",
                                                        "HolyBulletsUsed",
                                                        "StakesUsed",
                                                        "BehindTheVeilUsed",
                                                        "BloodTransfusionUsed",
                                                        "CharteredCarriageUsed",
                                                        "ConsecratedGroundUsed",
                                                        "EscapeRoutesUsed",
                                                        "EvilPresenceUsed",
                                                        "ExcellentWeatherUsed",
                                                        "ForewarnedUsed",
                                                        "GoodLuckUsed",
                                                        "GreatStrengthUsed",
                                                        "HeroicLeapUsed",
                                                        "HiredScoutsUsed",
                                                        "HypnosisUsed",
                                                        "TobiasQuillaneUsedPlay",
                                                        "TobiasQuillaneUsedAlly",
                                                        "LocalRumoursUsed",
                                                        "LongNightUsed",
                                                        "LuckyFindUsed",
                                                        "CalyneRevengeUsed",
                                                        "MoneyTrailUsed",
                                                        "MysticResearchUsed",
                                                        "NewspaperReportsUsed",
                                                        "PlannedAmbushUsed",
                                                        "RenewedVigorUsed",
                                                        "OswinSmithUsedPlay",
                                                        "OswinSmithUsedAlly",
                                                        "SenseOfEmergencyUsed",
                                                        "SisterIldrethUsedPlay",
                                                        "SisterIldrethUsedAlly",
                                                        "SpeedyTelegraphUsed",
                                                        "SurprisingReturnUsed",
                                                        "VampireLairUsed",
                                                        "WaxCylindersUsed"};
}
