/*
 * Turns a fixed table of font series into the faces to train on for one writing. A row of the
 * table holds a file pattern, the styles to put into it and the writings it serves. training_faces
 * walks the rows in order, skips those that do not serve the writing, expands the rest style by
 * style and checks that each file exists. The result therefore follows the table, not what happens
 * to be installed, and one missing file fails the call.
 */
#include "tools/train/common/fonts.h"

#include <algorithm>
#include <sstream>

#include "base/install_paths.h"

namespace pg::train {
namespace {

using enum Writing;

// One row stands for as many faces as it has styles, with the same styles for each of its
// writings. Where the styles or the face number differ by writing, a font takes several rows:
// FreeSerif has its italic in the rows for the alphabets and for Thai, but not in the row for
// Arabic and Devanagari. The table fills the members by position, so a new member belongs at the
// end, with a default, or in every row.
struct FontSeries {
    // Rows with different files may share a name: NotoSerif and NotoSerifDisplay are both "Noto
    // Serif", and the VL Gothic file goes under "M+". A further cut of a listed design needs the
    // same name, or holding out that family would leave a close relative of it among the training
    // faces.
    const char* family;
    std::string pattern;  // below its folder, with * standing for each of the styles
    // Separated by spaces, so a style cannot contain one; "PakType Naskh *.ttf" therefore keeps
    // the spaces of its file name in the pattern. The words are pieces of file names, to be spelt
    // with the same case and hyphens: "-Regular No2-Regular" after GilliusADF gives
    // GilliusADF-Regular.otf and GilliusADFNo2-Regular.otf. An empty string would give no faces
    // and no error.
    const char* styles;
    // No writing implies another: a row for Latin does not serve Vietnamese unless both are
    // listed, and Simplified and Traditional are separate too. Naming a writing twice would not
    // add its faces twice, since a row is either used once or skipped.
    std::vector<Writing> writings;
    // The index of a font inside a collection file. The Noto CJK collections appear once for each
    // language, with 0 for Japanese, 1 for Korean, 2 for Simplified and 3 for Traditional, and
    // UKai uses 0 for Simplified and 2 for Traditional. The path is the same in these rows, so a
    // wrong number passes the check for the file and silently selects another language's shapes.
    // Files with a single font keep the default.
    int face = 0;
};

// Both lists must stay above kSeries, which copies them while it is built. Such objects are
// initialised from top to bottom within a file, so a table placed first would copy vectors that
// are not constructed yet. For a similar reason training_faces should not be called from a static
// initialiser in another file, which may run before the table is built.
const std::vector<Writing> kAlphabets{Latin, Vietnamese, Greek, Cyrillic};
// The URW rows for Century, Palladio, Bookman and Gothic use this list, and rows with TeX Gyre
// files carry the same family names for Vietnamese alone. Together they cover the four alphabets
// under one family name, without offering both versions of a design for the same writing.
const std::vector<Writing> kAlphabetsButVietnamese{Latin, Greek, Cyrillic};

// All from scripts/training-packages.txt or scripts/fetch-training-fonts. Neither a font that the tests render with nor
// a relative of one belongs here.
const FontSeries kSeries[] = {
    {"Noto Sans", "fonts/truetype/noto/NotoSans-*.ttf", "Regular Bold Italic BoldItalic", kAlphabets},
    {"Noto Serif", "fonts/truetype/noto/NotoSerif-*.ttf", "Regular Bold Italic BoldItalic", kAlphabets},
    {"Noto Serif", "fonts/truetype/noto/NotoSerifDisplay-*.ttf", "Regular Italic", kAlphabets},
    {"DejaVu Sans", "fonts/truetype/dejavu/DejaVu*.ttf", "Sans Sans-Bold Sans-Oblique SansCondensed SansMono",
     kAlphabets},
    {"DejaVu Serif", "fonts/truetype/dejavu/DejaVu*.ttf", "Serif Serif-Bold Serif-Italic SerifCondensed", kAlphabets},
    {"Liberation Sans", "fonts/truetype/liberation2/LiberationSans-*.ttf", "Regular Bold Italic BoldItalic",
     kAlphabets},
    {"Liberation Serif", "fonts/truetype/liberation2/LiberationSerif-*.ttf", "Regular Bold Italic BoldItalic",
     kAlphabets},
    {"Liberation Mono", "fonts/truetype/liberation2/LiberationMono-*.ttf", "Regular Bold", kAlphabets},
    {"FreeSans", "fonts/truetype/freefont/Free*.ttf", "Sans SansBold SansOblique", kAlphabets},
    {"FreeSerif", "fonts/truetype/freefont/Free*.ttf", "Serif SerifBold SerifItalic", kAlphabets},
    {"FreeMono", "fonts/truetype/freefont/Free*.ttf", "Mono MonoBold", kAlphabets},
    {"Roboto", "fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-*.ttf", "Regular Light Bold Italic", kAlphabets},
    {"Roboto", "fonts/truetype/roboto/unhinted/RobotoCondensed-*.ttf", "Regular Bold", kAlphabets},
    {"Roboto Slab", "fonts/opentype/roboto/slab/RobotoSlab-*.otf", "Regular Bold", kAlphabets},
    {"Open Sans", "fonts/truetype/open-sans/OpenSans-*.ttf", "Regular Light Semibold Italic", kAlphabets},
    {"Lato", "fonts/truetype/lato/Lato-*.ttf", "Regular Bold Italic", kAlphabets},
    {"Carlito", "fonts/truetype/crosextra/Carlito-*.ttf", "Regular Bold Italic", kAlphabets},
    {"Inter", "fonts/opentype/inter/Inter-*.otf", "Regular SemiBold Italic", kAlphabets},
    {"Gentium", "fonts/truetype/gentiumplus/GentiumPlus-*.ttf", "Regular Bold Italic BoldItalic", kAlphabets},
    {"Gentium", "fonts/truetype/gentiumplus/GentiumBookPlus-*.ttf", "Regular", kAlphabets},
    {"Computer Modern", "fonts/truetype/cmu/cmun*.ttf", "rm bx ti ss tt orm bmr", kAlphabets},
    {"Garamond", "fonts/opentype/ebgaramond/EBGaramond*.otf", "12-Regular 12-Italic 08-Regular", kAlphabets},
    {"Old Standard", "fonts/truetype/fonts-oldstandard/OldStandard-*.ttf", "Regular Bold Italic",
     kAlphabetsButVietnamese},
    {"Go", "fonts/fonts-go/Go-*.ttf", "Regular Bold Italic Mono", kAlphabetsButVietnamese},
    {"Century", "fonts/opentype/urw-base35/C059-*.otf", "Roman Bold Italic", kAlphabetsButVietnamese},
    {"Palladio", "fonts/opentype/urw-base35/P052-*.otf", "Roman Bold Italic", kAlphabetsButVietnamese},
    {"Bookman", "fonts/opentype/urw-base35/URWBookman-*.otf", "Light Demi LightItalic", kAlphabetsButVietnamese},
    {"Gothic", "fonts/opentype/urw-base35/URWGothic-*.otf", "Book Demi BookOblique", kAlphabetsButVietnamese},
    {"Nimbus Sans", "fonts/opentype/urw-base35/NimbusSansNarrow-*.otf", "Regular", kAlphabetsButVietnamese},
    {"PT Sans", "fonts/truetype/paratype/PT*.ttf", "S55F S75F S56F N57F M55F", {Latin, Cyrillic}},
    {"PT Serif", "fonts/truetype/paratype/PT*.ttf", "F55F F75F F56F Z55F", {Latin, Cyrillic}},
    {"Caladea", "fonts/truetype/crosextra/Caladea-*.ttf", "Regular Bold Italic", {Latin}},
    {"Charis",
     "fonts/truetype/charis/CharisSIL-*.ttf",
     "Regular Bold Italic BoldItalic",
     {Latin, Vietnamese, Cyrillic}},
    {"Gothic", "texmf/fonts/opentype/public/tex-gyre/texgyreadventor-*.otf", "regular bold", {Vietnamese}},
    {"Bookman", "texmf/fonts/opentype/public/tex-gyre/texgyrebonum-*.otf", "regular bold italic", {Vietnamese}},
    {"Palladio", "texmf/fonts/opentype/public/tex-gyre/texgyrepagella-*.otf", "regular bold italic", {Vietnamese}},
    {"Century", "texmf/fonts/opentype/public/tex-gyre/texgyreschola-*.otf", "regular bold italic", {Vietnamese}},
    {"Nimbus Sans", "texmf/fonts/opentype/public/tex-gyre/texgyreheros-*.otf", "regular bold", {Latin, Vietnamese}},
    {"Termes", "texmf/fonts/opentype/public/tex-gyre/texgyretermes-*.otf", "regular bold italic", {Latin, Vietnamese}},
    {"Didot", "fonts/opentype/didot/GFS*.otf", "Didot DidotBold DidotItalic", {Latin, Greek}},
    {"Artemisia", "fonts/opentype/artemisia/GFS*.otf", "Artemisia ArtemisiaBold ArtemisiaIt", {Latin, Greek}},
    {"Neohellenic", "fonts/opentype/neohellenic/GFS*.otf", "Neohellenic NeohellenicBold NeohellenicIt", {Latin, Greek}},
    {"Junicode",
     "fonts/opentype/junicode/JunicodeTwoBeta-*.otf",
     "Regular Semibold Italic Expanded",
     {Latin, Vietnamese, Greek}},
    {"Cardo", "fonts/truetype/cardo/Cardo*.ttf", "104s b101 i99", {Latin, Greek}},
    {"Baskervald", "fonts/truetype/adf/BaskervaldADF*.otf", "Std Std-Bold Std-Italic", {Latin}},
    {"Berenis", "fonts/truetype/adf/BerenisADFPro-*.otf", "Regular Bold Italic", kAlphabetsButVietnamese},
    {"Tribun", "fonts/truetype/adf/TribunADFStd-*.otf", "Regular Medium", {Latin}},
    {"Gillius", "fonts/truetype/adf/GilliusADF*.otf", "-Regular No2-Regular -Italic", {Latin}},
    {"Fanwood", "fonts/truetype/fanwood/Fanwood*.otf", "Text Text-Italic", {Latin}},
    {"Goudy", "fonts/opentype/sortsmill/Goudy*.otf", "Bookletter1911", {Latin}},
    {"Yrsa", "fonts/truetype/fonts-yrsa-rasa/Yrsa-*.ttf", "Regular SemiBold Italic", {Latin, Vietnamese}},
    {"Cabin", "fonts/opentype/cabin/Cabin-*.otf", "Regular Bold Italic", {Latin}},
    {"Andika", "fonts/truetype/andika/Andika-*.ttf", "Regular Bold", {Latin, Vietnamese, Cyrillic}},
    {"Manrope", "fonts/truetype/manrope/Manrope-*.ttf", "Regular Bold", kAlphabetsButVietnamese},
    {"Fira", "fonts/truetype/firacode/FiraCode-*.ttf", "Regular", kAlphabetsButVietnamese},
    {"M+", "fonts/opentype/mplus/Mplus*.otf", "1-Regular 2-Medium", {Latin, Vietnamese}},

    {"Noto Naskh", "fonts/truetype/noto/NotoNaskhArabic-*.ttf", "Regular Bold", {Arabic}},
    {"Noto Sans", "fonts/truetype/noto/NotoSansArabic-*.ttf", "Regular Bold Light Condensed", {Arabic}},
    {"Noto Kufi", "fonts/truetype/noto/NotoKufiArabic-*.ttf", "Regular Bold", {Arabic}},
    {"DejaVu Sans", "fonts/truetype/dejavu/DejaVu*.ttf", "Sans Sans-Bold SansCondensed SansMono", {Arabic}},
    {"FreeSerif", "fonts/truetype/freefont/Free*.ttf", "Serif SerifBold", {Arabic, Devanagari}},
    {"Amiri", "fonts/opentype/fonts-hosny-amiri/Amiri-*.ttf", "Regular Bold", {Arabic}},
    {"Thabit", "fonts/opentype/fonts-hosny-thabit/*.ttf", "Thabit Thabit-Bold", {Arabic}},
    {"Arabeyes",
     "fonts/truetype/fonts-arabeyes/ae_*.ttf",
     "AlArabiya AlBattar Arab Cortoba Furat Hani Khalid Nada Nice Petra Rasheeq-Bold Sharjah Sindbad Tarablus",
     {Arabic}},
    {"PakType", "fonts/truetype/paktype/PakType Naskh *.ttf", "Basic", {Arabic}},
    {"UKIJ",
     "fonts/truetype/fonts-ukij-uyghur/UKIJ*.ttf",
     "Basma Ekran _MacEkran _MacEkranBold Nsq Nsqb Qara Qara-b Qol_Tuz Tor TuT Tuz TuzB TuzBold TuzG TuzK",
     {Arabic}},
    {"Lemonada", "fonts/opentype/lemonada/Lemonada-*.otf", "Light Regular", {Arabic}},
    {"FreeFarsi", "fonts/truetype/freefarsi/*.ttf", "FreeFarsi FreeFarsi-Bold", {Arabic}},

    {"Noto Sans", "fonts/truetype/noto/NotoSansDevanagari-*.ttf", "Regular Bold CondensedMedium", {Devanagari}},
    {"Noto Serif",
     "fonts/truetype/noto/NotoSerifDevanagari-*.ttf",
     "Regular Bold Light SemiCondensedMedium",
     {Devanagari}},
    {"FreeSans", "fonts/truetype/freefont/Free*.ttf", "Sans SansBold", {Devanagari}},
    {"Lohit", "fonts/truetype/lohit-devanagari/Lohit-*.ttf", "Devanagari", {Devanagari}},
    {"Gargi", "fonts/truetype/Gargi/*.ttf", "Gargi", {Devanagari}},
    {"Sarai", "fonts/truetype/Sarai/*.ttf", "Sarai", {Devanagari}},
    {"Chandas", "fonts/truetype/fonts-deva-extra/*.ttf", "chandas1-2", {Devanagari}},
    {"Kalimati", "fonts/truetype/fonts-deva-extra/*.ttf", "kalimati samanata", {Devanagari}},
    {"Halant", "halant-devanagari-*-normal.woff", "400 600", {Devanagari}},
    {"Hind", "hind-devanagari-*-normal.woff", "400 600", {Devanagari}},
    {"Karma", "karma-devanagari-*-normal.woff", "400 700", {Devanagari}},
    {"Martel", "martel-devanagari-*-normal.woff", "400 700", {Devanagari}},
    {"Mukta", "mukta-devanagari-*-normal.woff", "400 700", {Devanagari}},
    {"Poppins", "poppins-devanagari-*-normal.woff", "400", {Devanagari}},
    {"Yantramanav", "yantramanav-devanagari-*-normal.woff", "400", {Devanagari}},
    {"Eczar", "eczar-devanagari-*-normal.woff", "400 700", {Devanagari}},
    {"Gotu", "gotu-devanagari-*-normal.woff", "400", {Devanagari}},
    {"Kurale", "kurale-devanagari-*-normal.woff", "400", {Devanagari}},
    {"Laila", "laila-devanagari-*-normal.woff", "400 700", {Devanagari}},
    {"Palanquin", "palanquin-devanagari-*-normal.woff", "400 700", {Devanagari}},
    {"Sarala", "sarala-devanagari-*-normal.woff", "400 700", {Devanagari}},
    {"Sumana", "sumana-devanagari-*-normal.woff", "400 700", {Devanagari}},
    {"Tiro", "tiro-devanagari-hindi-devanagari-*-normal.woff", "400", {Devanagari}},

    {"Noto Sans", "fonts/truetype/noto/NotoSansThai-*.ttf", "Regular Bold", {Thai}},
    {"Noto Serif", "fonts/truetype/noto/NotoSerifThai-*.ttf", "Regular Bold", {Thai}},
    {"Noto Looped", "fonts/truetype/noto/NotoLoopedThai-*.ttf", "Regular Bold", {Thai}},
    {"FreeSerif", "fonts/truetype/freefont/Free*.ttf", "Serif SerifBold SerifItalic", {Thai}},
    {"Garuda", "fonts/truetype/tlwg/*.ttf", "Garuda Garuda-Bold Garuda-Oblique", {Thai}},
    {"Loma", "fonts/truetype/tlwg/*.ttf", "Loma Loma-Bold Loma-Oblique", {Thai}},
    {"Norasi", "fonts/truetype/tlwg/*.ttf", "Norasi Norasi-Bold Norasi-Oblique Norasi-Italic", {Thai}},
    {"Waree", "fonts/truetype/tlwg/*.ttf", "Waree Waree-Bold Waree-Oblique", {Thai}},
    {"Sawasdee", "fonts/truetype/tlwg/*.ttf", "Sawasdee Sawasdee-Bold Sawasdee-Oblique", {Thai}},
    {"TlwgTypist", "fonts/truetype/tlwg/*.ttf", "TlwgTypist TlwgTypist-Bold TlwgTypist-Oblique", {Thai}},

    {"Noto Sans", "fonts/opentype/noto/NotoSansCJK-*.ttc", "Light Regular Medium Bold", {Japanese}, 0},
    {"Noto Serif", "fonts/opentype/noto/NotoSerifCJK-*.ttc", "Light Regular SemiBold Bold", {Japanese}, 0},
    {"Noto Sans", "fonts/opentype/noto/NotoSansCJK-*.ttc", "Light Regular Medium Bold", {Korean}, 1},
    {"Noto Serif", "fonts/opentype/noto/NotoSerifCJK-*.ttc", "Light Regular SemiBold Bold", {Korean}, 1},
    {"Noto Sans", "fonts/opentype/noto/NotoSansCJK-*.ttc", "Light Regular Medium Bold", {Simplified}, 2},
    {"Noto Serif", "fonts/opentype/noto/NotoSerifCJK-*.ttc", "Light Regular SemiBold Bold", {Simplified}, 2},
    {"Noto Sans", "fonts/opentype/noto/NotoSansCJK-*.ttc", "Light Regular Medium Bold", {Traditional}, 3},
    {"Noto Serif", "fonts/opentype/noto/NotoSerifCJK-*.ttc", "Light Regular SemiBold Bold", {Traditional}, 3},
    {"WenKai",
     "fonts/truetype/lxgw-wenkai/LXGWWenKai-*.ttf",
     "Regular Bold",
     {Simplified, Traditional, Japanese, Korean}},
    {"UKai", "fonts/truetype/arphic/*.ttc", "ukai", {Simplified}},
    {"UKai", "fonts/truetype/arphic/*.ttc", "ukai", {Traditional}, 2},
    {"Hanazono", "fonts/truetype/hanazono/*.ttf", "HanaMinA", {Simplified, Traditional, Japanese}},
    {"cwTeX Ming", "fonts/truetype/cwtex/cw*.ttf", "ming", {Traditional}},
    {"cwTeX Hei", "fonts/truetype/cwtex/cw*.ttf", "heib", {Traditional}},
    {"cwTeX Yen", "fonts/truetype/cwtex/cw*.ttf", "yen", {Traditional}},
    {"cwTeX FangSong", "fonts/truetype/cwtex/cw*.ttf", "fs", {Traditional}},
    {"M+", "fonts/opentype/mplus/Mplus*.otf", "1-Regular 2-Medium", {Japanese}},
    {"M+", "fonts/truetype/vlgothic/VL-*.ttf", "Gothic-Regular", {Japanese}},
    {"Sawarabi Gothic", "fonts/truetype/sawarabi-gothic/sawarabi-gothic-*.ttf", "medium", {Japanese}},
    {"Sawarabi Mincho", "fonts/truetype/sawarabi-mincho/sawarabi-mincho-*.ttf", "medium", {Japanese}},
    {"Ume Gothic", "fonts/truetype/horai-umefont/ume-*.ttf", "tgo4 tgo5 tgc4", {Japanese}},
    {"Ume Mincho", "fonts/truetype/horai-umefont/ume-*.ttf", "tmo3", {Japanese}},
    {"Nanum Gothic", "fonts/truetype/nanum/Nanum*.ttf", "Gothic GothicBold GothicCoding", {Korean}},
    {"Nanum Barun", "fonts/truetype/nanum/NanumBarun*.ttf", "Gothic GothicBold", {Korean}},
    {"Nanum Myeongjo", "fonts/truetype/nanum/Nanum*.ttf", "Myeongjo MyeongjoBold", {Korean}},
    {"Nanum Square", "fonts/truetype/nanum/NanumSquare*.ttf", "R B RoundR", {Korean}},
    {"Nanum Gothic", "fonts/truetype/nanum/Nanum*.ttf", "GothicLight", {Korean}},
    {"Nanum Pen", "fonts/truetype/nanum/NanumBarunpen*.ttf", "R", {Korean}},
    {"Hanna", "fonts/truetype/woowa-bm/BM*_ttf.ttf", "HANNAAir", {Korean}},
    {"Jua", "fonts/truetype/woowa-bm/BM*_ttf.ttf", "JUA", {Korean}},
    {"Yeonsung", "fonts/truetype/woowa-bm/BM*_ttf.ttf", "YEONSUNG", {Korean}},
};

// Web fonts are put beside the build's data by scripts/fetch-training-fonts.
std::filesystem::path folder_of(const FontSeries& series) {
    // The pattern's ending alone decides. "halant-devanagari-*-normal.woff" is looked for in
    // training-fonts, next to the share directory, while "fonts/truetype/lato/Lato-*.ttf" and the
    // "texmf/" patterns go below /usr/share. A web font with another extension, such as .woff2,
    // would be sought in /usr/share as well.
    return series.pattern.ends_with(".woff") ? share_directory() / "../training-fonts" : "/usr/share";
}

}  // namespace

// The faces come in table order and, within a row, in the order of its styles. For Thai, ten rows
// match and give 28 faces, starting with the regular and the bold of NotoSansThai. Files of rows
// that do not match are not looked at, so a call for Thai succeeds even where the Korean fonts are
// not installed.
Result<std::vector<TrainingFace>> training_faces(Writing writing) {
    std::vector<TrainingFace> faces;
    for (const FontSeries& series : kSeries) {
        if (std::ranges::count(series.writings, writing) == 0) continue;
        std::istringstream styles(series.styles);
        // Reading from the stream splits at any run of whitespace and ends the loop after the last
        // style.
        for (std::string style; styles >> style;) {
            // Built afresh for each style, since the replacement below uses up the star.
            std::string path = folder_of(series) / series.pattern;
            // "BM*_ttf.ttf" with the style JUA becomes "BMJUA_ttf.ttf". Without a star, find would
            // return npos and replace would throw std::out_of_range instead of returning a
            // failure. The search covers the folder too, so the folder's own path must not contain
            // a star.
            path.replace(path.find('*'), 1, style);
            // The first missing file ends the call and drops the faces found so far. Skipping it
            // instead would give a shorter list, and training would differ from one machine to the
            // next without any sign of it.
            if (!std::filesystem::exists(path))
                return fail("TrainingFonts", kOperationFailed, path + " is missing; scripts/train installs it");
            // The family and the face number are those of the row; only the path varies with the
            // style.
            faces.push_back({series.family, {path, series.face}});
        }
    }
    return faces;
}

}  // namespace pg::train
