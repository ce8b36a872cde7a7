/*
 * Supplies the three constant tables the chat filter is built from, each created on the first call
 * and returned by reference from then on. They work together: a censored word's letters are looked
 * up among the look-alikes to form its pattern, and the exceptions name the longer words in which
 * a match is let pass. The filter copies them once, on its first use. Patterns have no word
 * boundaries, so a short word added to the list is also found inside longer ones and may need
 * exceptions of its own.
 */
#include "online/chat/chat_filter_words.h"

namespace Crovask::Online::ChatFilterWords
{
// The contents of a character class: every character that may stand for the letter.
const std::vector<std::pair<char32_t, std::string_view>>& LeetSubstitutes()
{
    // Each string goes unchanged between the brackets of a character class, which is why "]" and
    // "[" are escaped; a bare "-" between two characters would turn into a range. The class
    // replaces the letter, so the letter itself has to be in its row. One character may serve
    // several letters, as "$" does for a, i, o, s and u.
    static const std::vector<std::pair<char32_t, std::string_view>> table{
        {U'a', R"(a4@ÁáÀÂàÂâÄäÃãÅåαΔΛλАаДдѦѧӐӑӒӓꙢꙣꚀꚁꚈꚉ\#\*\$)"},
        {U'b', R"(b83ßΒβẞБбВвЪъЫыЬьЂѢѣҌҍҔҕꙎꙏꚊꚋ)"},
        {U'c', R"(cÇç¢€<\({©СсҀҁҪҫ)"},
        {U'd', R"(dÞþÐðДдԀԁԂԃꙢꙣꚀꚁꚈꚉ)"},
        {U'e', R"(e3€ÈèÉéÊê∑£ЕеЗзЭэЀѐЁёЄєѤѥҘҙҼҽҾҿӖӗӘәӚӛӞӟӠӡӬӭԐԑ\#\*)"},
        {U'f', R"(fƒГгЃѓҐґҒғӶӷӺӻ)"},
        {U'g', R"(g69ГгЃѓҐґӶӷԌԍ)"},
        {U'h', R"(hНнђЋћҔҕҢңҤҥҺһӇӈӉӊԊԋԢԣԦԧԨԩꚊꚋꚔꚕ)"},
        {U'i', R"(i!\|\]\[1∫ÌÍÎÏìíîïІіİıЇїӀӏꙆꙇ\*\#\$)"},
        {U'j', R"(jЈј)"},
        {U'k', R"(kκКкЌќҚқҜҝҞҟҠҡӃӄԞԟ)"},
        {U'l', R"(l!\|\]\[£∫ÌÍÎÏİıЇӀӏꙆꙇ)"},
        {U'm', R"(mМмӍӎꙦꙧ)"},
        {U'n', R"(nηΝΠИиЙйЛлПпЍѝҊҋӅӆӢӣӤӥԒԓԮԯ)"},
        {U'o', R"(o0ΟοΦ¤°øОоФфЮюѲѳѺѻӦӧӨөӪӫꙔꙕꙨꙩꙪꙫꚚꚛ\#\*\$)"},
        {U'p', R"(pρΡ¶þРрҎҏ)"},
        {U'q', R"(qЮюҨҩԚԛꙔꙕ)"},
        {U'r', R"(r®Яя)"},
        {U's', R"(s5\$§∫ßẞſЅѕꙄꙅꚂꚃ)"},
        {U't', R"(tΤτ7ТтЂЋҬҭԎԏꚊꚋꚌꚍꚐꚑ)"},
        {U'u', R"(uυµvЦцЏџꚎꚏ\#\*\$)"},
        {U'v', R"(vυνѴѵѶѷү)"},
        {U'w', R"(wωψΨШшЩщѠѡѰѱѾѿԜԝꚖꚗ)"},
        {U'x', R"(xΧχЖжХхҖҗҲҳӁӂӜӝӼӽӾӿ)"},
        {U'y', R"(y¥γÿýŸÝУуЦцЧчЎўЏџҮүҰұҶҷҸҹӋӌӮӯӰӱӲӳӴӵꚎꚏ)"},
        {U'z', R"(zӡꙀꙁꙂꙃ)"},
        {U'ß', R"(ßẞ)"},
    };
    return table;
}

// Searched in this order. Stems of several languages, so that their endings are masked with them.
const std::vector<std::string_view>& CensoredWords()
{
    // Order counts where two words begin at the same place, because the first one marked keeps it:
    // "fucking" is masked whole, and "fuck" at the same start is then skipped. The digits and the
    // slash of "14/88" have no look-alikes, yet separators may still part them, so "14 / 88" is
    // found too.
    static const std::vector<std::string_view> words{
        "motherfucker", "fucking", "fuck",    "fuk",       "fck",      "cunt",        "shit",     "shite",
        "bullshit",     "bitch",   "bastard", "asshole",   "arsehole", "arse",        "ass",      "dickhead",
        "dick",         "cock",    "prick",   "twat",      "wanker",   "wank",        "bollocks", "bellend",
        "knobhead",     "slut",    "whore",   "piss",      "crap",     "tits",        "tit",      "nazi",
        "retard",       "spastic", "faggot",  "fag",       "dyke",     "tranny",      "scheiße",  "scheisse",
        "arschloch",    "fotze",   "wichser", "hurensohn", "schlampe", "merde",       "putain",   "connard",
        "connasse",     "salope",  "enculé",  "encule",    "batard",   "mierda",      "puta",     "cabron",
        "gilipollas",   "pendejo", "joder",   "cazzo",     "stronzo",  "vaffanculo",  "minchia",  "troia",
        "kurwa",        "pierdol", "chuj",    "klootzak",  "kanker",   "godverdomme", "lul",      "kut",
        "huora",        "vittu",   "perkele", "fitta",     "kuk",      "14/88",
    };
    return words;
}

// Harmless words that hold a censored one, keyed by it.
const std::vector<std::pair<std::string_view, std::vector<std::string_view>>>& Exceptions()
{
    // A key has to spell a censored word exactly, or its row is ignored, and its exceptions
    // protect against that word alone. They are matched with the same look-alikes, so "gla$$"
    // passes as "glass", but without separators, so "g l a s s" does not. They are also found
    // inside longer words: "mass" covers "massive", which needs no entry.
    static const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> table{
        {"ass", {"class",   "classic", "grass",   "glass",    "brass",   "pass",   "passage", "passenger", "mass",
                 "massage", "bass",    "lass",    "assassin", "assist",  "assume", "assure",  "assess",    "assent",
                 "asset",   "embassy", "compass", "harass",   "carcass", "morass", "cassock", "sassafras"}},
        {"arse", {"parse", "sparse", "arsenal", "arsenic", "farseer", "coarse"}},
        {"tit",
         {"title", "titan", "titanic", "titbit", "petition", "appetite", "entitle", "partition", "constitution",
          "institute", "competition", "repetition", "stitch", "tithe"}},
        {"tits", {"titsworth"}},
        {"cock", {"cockpit", "cocktail", "peacock", "hancock", "cockney", "cockerel", "woodcock", "shuttlecock"}},
        {"dick", {"dickens", "benedick", "dickson"}},
        {"crap", {"scrap", "scrape", "scrapbook", "scrappy"}},
        {"cunt", {"scunthorpe"}},
        {"shit", {"shiitake"}},
        {"piss", {"pissarro"}},
        {"prick", {"prickle", "prickly"}},
        {"fag", {"fagin", "fagus"}},
        {"puta", {"reputation", "deputation", "computation", "amputate", "putative", "disputation", "imputation"}},
        {"kut", {"kutter"}},
        {"lul", {"lull", "lullaby", "lulled"}},
        {"kuk", {"kukri"}},
        {"merde", {"merdeka"}},
        {"nazi", {"nazir", "nazim", "ashkenazi"}},
        {"wank", {"swank", "swanky"}},
        // Spaces count as separators, so a word ending in t before "watch" would read as one; so does a compound
        // that runs the two together, as a room's name often does.
        {"twat", {"t watch", "t water", "t wattle", "twatch", "twater", "twattle"}},
        {"spastic", {"spastic colon"}},
        {"retard", {"retardant", "fire retardant", "retardation"}},
    };
    return table;
}
}
