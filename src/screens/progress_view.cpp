/*
 * Fills a window with one player's learning progress and exports the learning memory as a table.
 * open calls fill, which clears the body and builds it again from ProgressFigures: first the theme
 * bars for the child, then the part for parents with missed questions and the points chart.
 * Pictures come through _picture, which keeps them between fills. The export takes its data
 * straight from the question service and reports the outcome through _say. Without that service
 * the body stays empty and the export does nothing.
 */
#include "screens/progress_view.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/main_loop.h"
#include "platform/io/file_offer.h"
#include "platform/io/resource_tree.h"
#include "platform/io/user_data_folder.h"
#include "platform/ui/box_container.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/texture_rect.h"
#include "quiz/progress_figures.h"
#include "quiz/question_manager.h"
#include "screens/kid_widgets.h"
#include "screens/points_chart.h"
#include "screens/stacked_bar.h"
#include "storage/learning_memory_csv.h"
#include "themes/theme_data.h"
#include "themes/theme_manager.h"

namespace game {

using platform::BoxContainer;

namespace {

constexpr platform::Color DARK = KidWidgets::rgb(0x023047);
constexpr platform::Color SOFT = KidWidgets::rgb(0x4a5a70);

platform::Label& text(platform::Element& parent, std::string name, std::string_view content, int size,
                      platform::Color color, bool wrap = false) {
    platform::Label& label = KidWidgets::add_label(parent, std::move(name), content, size, color, 0);
    label.set_autowrap(wrap);
    return label;
}

// A picture `side` units square, centred in the row's height.
platform::TextureRect& picture(platform::Element& parent, std::string name, platform::ImageRef image, double side) {
    auto& rect = parent.add_child<platform::TextureRect>(std::move(name));
    rect.set_image(std::move(image));
    rect.set_expand(true);
    rect.set_stretch_mode(platform::StretchMode::KeepAspectCentered);
    // The minimum size holds the place even when the image is empty, so a missing picture does not
    // shift the words beside it.
    rect.set_custom_minimum_size({side, side});
    rect.set_v_size_flags(platform::SizeFlags::kShrinkCenter);
    return rect;
}

// A part's picture with its word beside it, for the legend above the bars.
void legend_entry(BoxContainer& row, std::string name, platform::ImageRef image, std::string_view word) {
    picture(row, name + "Picture", std::move(image), 64.0);
    text(row, name, word, 36, DARK);
}

}  // namespace

ProgressView::ProgressView(std::string name) : Window(std::move(name)) {}

platform::ElementDeclarations ProgressView::declared_elements() {
    using platform::Declared;
    return {Declared<platform::Label>(PLAYER_PATH), Declared<BoxContainer>(BODY_PATH), Declared<platform::Button>(EXPORT_PATH),
            Declared<platform::Button>(BACK_PATH), Declared<platform::Label>(RESULT_PATH)};
}

void ProgressView::on_start() {
    // The figures come from the question service's learning memory, the titles from the themes.
    services_ = ScreenServices::find(*this, "ProgressView", {.themes = true, .questions = true});
    if (auto* back = node_as<platform::Button>(BACK_PATH)) {
        back->pressed.connect(*this, [this] {
            services_.play("select.mp3");
            hide();
        });
    }
    if (auto* exporter = node_as<platform::Button>(EXPORT_PATH)) exporter->pressed.connect(*this, [this] { _on_export_pressed(); });
}

void ProgressView::open(const std::string& player) {
    // Filled before it is shown, so the window appears with the present figures; they are not
    // refreshed while it is open.
    fill(player);
    popup_centered();
}

// Finds the title of the theme whose last path part equals `folder`, and falls back to the folder
// name with a capital when the theme service or the theme is missing.
std::string ProgressView::_theme_title(const std::string& folder) const {
    if (const ThemeManager* themes = services_.themes()) {
        for (const auto& theme : themes->get_all_themes()) {
            const std::filesystem::path path(theme->folder_path);
            // A path that ends in a slash has no file name, so the part before it is taken: both
            // "themes/tiere" and "themes/tiere/" give "tiere".
            const std::string name = (path.has_filename() ? path.filename() : path.parent_path().filename()).string();
            if (name == folder) return theme->theme_name;
        }
    }
    std::string title = folder;
    // Changes plain a to z only, so "tiere" becomes "Tiere". A name that starts with a digit or an
    // umlaut stays as it is, and no multi-byte letter is broken.
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

void ProgressView::fill(const std::string& player) {
    player_ = player;
    if (auto* name = node_as<platform::Label>(PLAYER_PATH)) name->set_text(player);
    // Clears the export message of an earlier visit.
    _say({});
    auto* body = node_as<BoxContainer>(BODY_PATH);
    if (!body) return;
    for (platform::Element* child : body->children()) {
        child->hide();
        // The old content is freed later, so it has to be hidden first or it would show together
        // with the new content.
        child->queue_free();
    }
    const QuestionManager* questions = services_.questions();
    if (!questions) return;
    const PlayerMemory* memory = questions->learning_memory().find(player);
    // Takes the place of the memory for a player who has none yet, so a newcomer still gets a full
    // page instead of an empty one.
    const PlayerMemory empty;
    const ProgressFigures figures =
        ProgressFigures::of(memory ? *memory : empty, questions->all_themes_questions(), questions->all_question_keys());
    _add_theme_bars(*body, figures);
    _add_parent_part(*body, figures);
}

void ProgressView::_add_theme_bars(BoxContainer& body, const ProgressFigures& figures) {
    auto& legend = body.add_child<BoxContainer>(false, "Legend");
    legend.set_separation(14.0);
    legend.set_alignment(platform::BoxAlignment::Center);
    legend_entry(legend, "Mastered", _picture(MASTERED_PICTURE), "kann ich   ");
    legend_entry(legend, "Practised", _picture(PRACTISED_PICTURE), "geübt   ");
    legend_entry(legend, "New", _picture(NEW_PICTURE), "neu");
    // The themes a child has played come first, the most played at the top.
    std::vector<const ProgressFigures::Theme*> order;
    // The pointers refer into figures.themes, which stays unchanged while this method runs, so
    // sorting moves no theme data.
    for (const auto& t : figures.themes) order.push_back(&t);
    // Stable, so themes with the same number of seen questions, above all the unplayed ones at 0,
    // keep the order they have in the figures.
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->seen > b->seen; });
    for (const ProgressFigures::Theme* t : order) {
        auto& card = body.add_child<BoxContainer>(true, "Theme_" + t->folder);
        card.set_separation(6.0);
        auto& head = card.add_child<BoxContainer>(false, "Head");
        platform::Label& title = text(head, "Title", _theme_title(t->folder), 44, DARK);
        title.set_font(std::string(KidWidgets::BOLD_FONT));
        title.set_h_size_flags(platform::SizeFlags::kFill | platform::SizeFlags::kExpand);
        if (t->mastered > 0) {
            // One star for each question the child knows: a count to be proud of.
            picture(head, "StarPicture", _picture(MASTERED_PICTURE), 56.0);
            text(head, "Stars", std::to_string(t->mastered), 40, KidWidgets::rgb(0x1e6e28));
            head.add_child<platform::Control>("StarsGap").set_custom_minimum_size({36.0, 0.0});
        }
        // Left out for an unplayed theme, where a share of right first answers would have no
        // meaning.
        if (t->seen > 0) {
            text(head, "FirstRight", "\xE2\x9C\x93 " + std::to_string(t->first_right_percent()) + " %", 40,
                 KidWidgets::rgb(0x1e6e28));
        }
        auto& bar = card.add_child<StackedBar>("Bar");
        bar.set_custom_minimum_size({0.0, 52.0});
        bar.set_background(NEW_COLOR);
        // At least 1, so a theme without questions gives empty parts instead of a division by
        // zero.
        const double total = static_cast<double>(std::max<std::size_t>(t->total, 1));
        // The parts are shares of the whole bar, and seen includes mastered, so mastered is taken
        // off for the second part. With 20 questions, 12 seen and 5 mastered they are 0.25 and
        // 0.35; the remaining 0.4 is left to the background in the colour for new questions.
        bar.set_parts({{static_cast<double>(t->mastered) / total, MASTERED_COLOR},
                       {static_cast<double>(t->seen - t->mastered) / total, PRACTISED_COLOR}});
        text(card, "Counts", std::to_string(t->seen) + " von " + std::to_string(t->total) + " gesehen", 32, SOFT);
    }
}

// Adds its elements below the theme bars, so fill has to call it second. Each list has its own
// sentence for a child without data, so no heading stands above an empty space.
void ProgressView::_add_parent_part(BoxContainer& body, const ProgressFigures& figures) {
    body.add_child<platform::Control>("Gap").set_custom_minimum_size({0.0, 30.0});
    platform::Label& heading = text(body, "ForParents", "Für Eltern", 48, DARK);
    heading.set_font(std::string(KidWidgets::BOLD_FONT));
    text(body, "MissedTitle", "Oft falsch beantwortet:", 36, DARK);
    auto& missed = body.add_child<BoxContainer>(true, "Missed");
    missed.set_separation(8.0);
    if (figures.missed.empty()) text(missed, "None", "Noch nichts falsch.", 32, SOFT);
    for (std::size_t i = 0; i < figures.missed.size(); ++i) {
        const auto& m = figures.missed[i];
        // The bytes are a multiplication sign and, below, an arrow in UTF-8. A question missed
        // three times reads "3×  question  → answer", and the arrow is dropped when no correct
        // answer is known.
        std::string line = std::to_string(m.wrong) + "\xC3\x97  " + m.question;
        if (!m.correct_answer.empty()) line += "  \xE2\x86\x92 " + m.correct_answer;
        // Wrapped, unlike the other texts here, because a question with its answer can be wider
        // than the window.
        text(missed, "Missed" + std::to_string(i), line, 30, SOFT, true);
    }
    text(body, "ChartTitle", "Punkte in den Spielen:", 36, DARK);
    auto& chart = body.add_child<PointsChart>("Chart");
    chart.set_custom_minimum_size({0.0, 300.0});
    // The chart cuts its copy down to the latest PointsChart::MAX_GAMES, while the summary below
    // counts all of figures.points. With more games than that, the best one named may have no dot.
    chart.set_points(figures.points);
    std::string summary = "Noch kein Spiel.";
    // Also guards max_element, whose result must not be read for an empty list.
    if (!figures.points.empty()) {
        const long long best = *std::max_element(figures.points.begin(), figures.points.end());
        summary = std::to_string(figures.points.size()) + (figures.points.size() == 1 ? " Spiel" : " Spiele") +
                  ", beste Punkte: " + std::to_string(best);
    }
    text(body, "ChartSummary", summary, 32, SOFT);
}

// Loads a picture on first use and answers from pictures_ afterwards, as the same star is needed
// for the legend and for many themes.
platform::ImageRef ProgressView::_picture(std::string_view path) {
    if (const auto kept = pictures_.find(path); kept != pictures_.end()) return kept->second;
    platform::ImageRef image;
    auto* images = loop() ? loop()->backend<platform::ImageLoader>() : nullptr;
    const auto* tree = loop() ? loop()->backend<platform::ResourceTree>() : nullptr;
    if (images && tree) {
        if (const auto file = tree->asset_file(path)) image = images->load(*file);
        if (!image) log_warning("progress picture missing or unreadable: " + std::string(path));
    }
    // An empty image is kept too, so a missing file is looked for and logged once, not at each
    // fill.
    pictures_.emplace(std::string(path), image);
    return image;
}

void ProgressView::_say(std::string_view message) {
    if (auto* result = node_as<platform::Label>(RESULT_PATH)) {
        result->set_text(message);
        // Hidden when there is nothing to say, so an empty message also takes the label off the
        // screen.
        result->set_visible(!message.empty());
    }
}

void ProgressView::_on_export_pressed() {
    const QuestionManager* questions = services_.questions();
    if (!questions) return;
    // The table holds the whole learning memory, not just the player shown in the window.
    const std::string csv = LearningMemoryCsv::to_csv(questions->learning_memory());
    const std::string name(LearningMemoryCsv::FILE_NAME);
    // Where the platform can offer a file for download, that way is taken and the method ends,
    // even if the offer fails; no copy goes to the user data folder then.
    if (auto* offer = loop()->backend<platform::FileOffer>()) {
        _say(offer->offer(name, "text/csv", csv) ? "Die Tabelle " + name + " wird heruntergeladen."
                                                 : std::string("Das Herunterladen ging nicht."));
        return;
    }
    const auto* folder = loop()->backend<platform::UserDataFolder>();
    // A missing folder and a failed write end in the same message. After a successful write the
    // full path is shown, so parents can find the file.
    if (folder && folder->write_text(name, csv)) {
        _say("Gespeichert in:\n" + (folder->path() / name).string());
    } else {
        _say("Das Speichern ging nicht.");
    }
}

}  // namespace game
