/*
 * Runs the community tab: it makes sure a login and a forum account exist, then shows four lists
 * with their composers, likes and comments. Each appearance rebuilds the tables and the segment
 * bar, waits for the stored passwords, and then either loads the profile and first pages or
 * registers the forum account first. Disappearing tears the tables down and empties the feed. Rows
 * report taps through delegate calls, and the cell's tag is the index into the feed's current
 * list. The profile header exists only while the tables have asked for one, so its fields are
 * reached through accessors that may return null.
 */
#include "community/MCFriendViewController.h"

#include "account/MCLoginViewController.h"
#include "account/Session.h"
#include "common/AppState.h"
#include "common/ComponentFactory.h"
#include "common/PQTableView.h"
#include "common/ProgressToast.h"
#include "common/ScreenRegistry.h"
#include "common/StringEncode.h"
#include "common/WNTips.h"
#include "community/CommunityTables.h"
#include "community/ForumProtocol.h"
#include "community/FriendProfileHeader.h"
#include "community/MCFamilyGroupCell.h"
#include "community/MCTCCell.h"
#include "community/PublishButtonDrag.h"
#include "net/TRQHttpApi.h"
#include "pickers/MCSelectProvinceViewController.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/Observe.h"
#include "platform/Screen.h"
#include "platform/TextAfterEdit.h"
#include "platform/View.h"
#include "profile/MCMyInfoViewModel.h"

#include <cmath>

namespace {

// The variable exists for its initializer, which registers the class under its name at program
// start so the screen can be looked up by that string.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCFriendViewController>("MCFriendViewController");

// Indexed by the selected segment, so the order has to follow the bar's: 车友圈, 攻略, 活动, 吐槽.
const char* const kComposers[] = {"MCPublishController", "MCPostViewController", "MCPostHDController",
                                  "MCTCPostViewController"};
constexpr int kNavHeight = 64;

} // namespace

// The tables keep working on the feed, so m_feed must be declared before m_tables in the class: it
// is then built first and destroyed last.
MCFriendViewController::MCFriendViewController(QObject* parent)
    : MCNavBaseViewController(parent)
    , m_feed(std::make_unique<CommunityFeed>())
    , m_tables(std::make_unique<CommunityTables>(*m_feed, this, this, [this] { return createHeader(); }))
    , m_profileEditor(std::make_unique<ForumProfileEditor>(*this))
{
    // Shows the cropped picture at once if a header exists at that moment.
    connect(m_profileEditor.get(), &ForumProfileEditor::headImageCropped, this, [this](const QImage& image) {
        if (platform::ImageView* head = headImageView())
            head->setImage(QPixmap::fromImage(image));
    });
}

// Defined here because the header file only forward-declares some types held by unique_ptr, and
// deleting them needs the full definitions.
MCFriendViewController::~MCFriendViewController() = default;

int MCFriendViewController::selectedSegment()
{
    return CommunityTables::shownList();
}

void MCFriendViewController::setButtonString()
{
    titleString = QStringLiteral("圈子");
    leftImageString.clear();
    rightImageString.clear();
}

void MCFriendViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    platform::View::fillBackground(view(), QColor(238, 239, 244));
    setUI();
}

void MCFriendViewController::setUI()
{
    // There is nothing to set up when the base class made no left button.
    if (!leftButton)
        return;
    leftButton->setImage(QPixmap());
    leftButton->setTitle(QStringLiteral("西安"));
    leftButton->setTitleColor(Qt::white);
    leftButton->setTitleFont(platform::Font::system(15));
    leftButton->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Kept clear of the screen's edge.
    leftButton->setGeometry(qMax(10, leftButton->x() - 30), 37, 120, 15);
    leftButton->show();
}

// The bar's left button serves as the city button on this screen, so a tap opens the picker and
// does not go back.
void MCFriendViewController::backNavButton(platform::Button*)
{
    chooseCity();
}

void MCFriendViewController::chooseCity()
{
    auto* picker = new MCSelectProvinceViewController;
    // Guarded because the picker's answer arrives later, when the button may be gone.
    QPointer<platform::Button> button = leftButton;
    platform::observe(picker, &MCSelectProvinceViewController::selectProvinceStateChanged, this,
                      [this, picker, button](const QString& state) {
                          if (state != QLatin1String("YES"))
                              return;
                          // Puts the state back so that a later choice is a change again; the test
                          // above ignores the "Default" value.
                          picker->setSelectProvinceState(QStringLiteral("Default"));
                          const QString city = picker->cityStr();
                          // The city is read now, but the button is updated in a later pass of the
                          // event loop, hence the second null check inside.
                          platform::Dispatch::async(this, [button, city] {
                              if (!button)
                                  return;
                              button->setTitle(city);
                              button->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                              button->setGeometry(button->x(), 37, 120, 15);
                          });
                      });
    pushOnNavigationController(picker);
}

// Creates the client on first use and keeps it as a member, so the requests made here share one
// instance.
TRQHttpApi& MCFriendViewController::api()
{
    if (!m_httpApi)
        m_httpApi = std::make_unique<TRQHttpApi>();
    return *m_httpApi;
}

PQTableView* MCFriendViewController::listAt(int index) const
{
    return m_tables->listAt(index);
}

// Null before the tables have asked for a header and after that header is destroyed, since
// m_header is a QPointer. The two accessors below behave the same way.
platform::ImageView* MCFriendViewController::headImageView() const
{
    return m_header ? m_header->headImageView() : nullptr;
}

platform::TextField* MCFriendViewController::nameLbl() const
{
    return m_header ? m_header->nameField() : nullptr;
}

platform::TextField* MCFriendViewController::moodLbl() const
{
    return m_header ? m_header->moodField() : nullptr;
}

// --- Appearance and the account link.

void MCFriendViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    AppState* app = AppState::shared();
    if (app)
        app->hideTabbar(false, false);
    // Without a login nothing below runs: no tables are made and no requests are sent.
    if (!app || !app->loginState()) {
        presentLogin();
        return;
    }
    m_feed->clear();
    // Tables come before the segment bar and the publish button, which createSegement raises above
    // them.
    m_tables->create(view());
    createSegement();
    // The forum copy's password comes from the credential store in its own time; judged without it,
    // a linked account would be registered again.
    const quint64 appearance = ++m_appearance;
    ForumProtocol::loadPasswords(this, [this, appearance] {
        if (appearance != m_appearance)
            return;
        // A linked account can load its profile and lists together. An unlinked one first fetches
        // the user's own info, because the registration sends the icon address from it.
        if (ForumProtocol::isLinked()) {
            requestOnlyInfo();
            m_feed->requestFirstPages();
        } else {
            requestMyInfo();
        }
    });
}

void MCFriendViewController::presentLogin()
{
    AppState* app = AppState::shared();
    if (app)
        app->setBack(QString());
    auto* login = new MCLoginViewController;
    // Hands the login screen this screen's registered name.
    login->setPopViewContorller(QStringLiteral("MCFriendViewController"));
    login->setIsAdd(true);
    auto* nav = new platform::NavigationController(login);
    nav->setNavigationBarHidden(true);
    presentViewController(nav, true, [] {
        if (AppState* state = AppState::shared())
            state->changeTabbar(0);
    });
}

void MCFriendViewController::viewDidAppear(bool animated)
{
    MCNavBaseViewController::viewDidAppear(animated);
    if (AppState* app = AppState::shared())
        app->hideTabbar(false, false);
}

void MCFriendViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    // Makes a password answer still on its way fail the comparison in viewWillAppear, so it cannot
    // start requests for a screen that has left.
    ++m_appearance;
    if (AppState* app = AppState::shared())
        app->hideTabbar(true, true);
    // The tables go before the feed is emptied, so none of them is left showing rows that no
    // longer exist.
    m_tables->tearDown();
    m_feed->clear();
}

void MCFriendViewController::requestMyInfo()
{
    // Created once and owned by this controller through its Qt parent; later calls reuse it.
    if (!m_myInfoVM)
        m_myInfoVM = new MCMyInfoViewModel(this);
    m_myInfoVM->getMyInfoRequest([this](const QString& result) {
        // Any other result ends the chain here, with no registration attempt.
        if (result != QLatin1String("YES"))
            return;
        m_myInfo = m_myInfoVM->myInfoReply();
        requestInfo();
    });
}

// Registers the forum account with an empty nickname and the icon address from m_myInfo. This
// request goes out under the login account, while the profile requests that follow use the forum
// account.
void MCFriendViewController::requestInfo()
{
    const QVariantMap fields{{QStringLiteral("nickName"), QString()},
                             {QStringLiteral("headImage"), m_myInfo.value(QStringLiteral("iconUrl")).toString()}};
    ForumProtocol::post(
        api(), QStringLiteral("regist"), ForumProtocol::Account::Login, fields,
        [this](const QVariantMap&) {
            if (AppState* app = AppState::shared())
                app->setIsRegister(true);
            m_feed->clear();
            // Has to come before requestOnlyInfo, which posts as the forum account.
            ForumProtocol::storeForumCopy();
            requestOnlyInfo();
            m_feed->requestFirstPages();
        },
        [this](const QString& message, const QString& code) {
            m_feed->clear();
            // An account that already exists counts as linked: its copy is stored and the profile
            // requested. After any other failure the feed stays empty.
            if (message == QLatin1String("用户已存在") || code == QLatin1String("103")) {
                ForumProtocol::storeForumCopy();
                requestOnlyInfo1();
            }
        },
        {}, this);
}

void MCFriendViewController::requestOnlyInfo()
{
    ForumProtocol::post(
        api(), QStringLiteral("getBaseInfo"), ForumProtocol::Account::Forum,
        {{QStringLiteral("id"), QStringLiteral("0")}, {QStringLiteral("count"), QStringLiteral("1")}},
        [this](const QVariantMap& reply) { m_infoDict = reply; },
        [this](const QString& message, const QString&) {
            AppState* app = AppState::shared();
            // Decides between reporting and registering. Once requestInfo has set the flag, a
            // failing profile request shows its message and does not start another registration,
            // which keeps the two from calling each other endlessly.
            if (app && app->isRegister())
                ProgressToast::showError(message);
            else
                requestMyInfo();
        },
        {}, this);
}

// Used after the forum answered that the account exists. Unlike requestOnlyInfo it asks for the
// lists only once the profile has arrived, and a failure shows a tip without trying to register
// again.
void MCFriendViewController::requestOnlyInfo1()
{
    ForumProtocol::post(
        api(), QStringLiteral("getBaseInfo"), ForumProtocol::Account::Forum,
        {{QStringLiteral("id"), QStringLiteral("0")}, {QStringLiteral("count"), QStringLiteral("1")}},
        [this](const QVariantMap& reply) {
            m_infoDict = reply;
            m_feed->requestFirstPages();
        },
        [](const QString&, const QString&) { WNTips::showSubmitTipView(QStringLiteral("账户出现问题,请联系客服")); },
        {}, this);
}

// --- Screen.

void MCFriendViewController::createSegement()
{
    // This runs on every logged-in appearance, so the former controls are removed first. The
    // QPointers are null if the controls are already gone, and deleting null does nothing.
    delete m_segment;
    delete m_publishBtn;
    const qreal W = platform::Screen::main().width();
    const qreal H = platform::Screen::main().height();
    m_segment = new platform::SegmentedControl(
        {QStringLiteral("车友圈"), QStringLiteral("攻略"), QStringLiteral("活动"), QStringLiteral("吐槽")}, view());
    // Falls back to the screen's width while the view has not been sized yet.
    m_segment->setGeometry(0, 64, view()->width() > 0 ? view()->width() : int(W), 40);
    m_segment->setBackgroundImage(platform::Image::named(QStringLiteral("小导航栏背景")));
    QFont font = platform::Font::system(16);
    font.setBold(true);
    m_segment->setTitleFont(font);
    m_segment->setTitleColors(QColor(210, 208, 193), Qt::white);
    m_segment->setSelectedSegmentIndex(selectedSegment());
    // Connected after the stored segment is selected, so restoring it cannot call
    // cchangeTableView.
    connect(m_segment, &platform::SegmentedControl::valueChanged, this, &MCFriendViewController::cchangeTableView);
    m_segment->show();
    m_segment->raise();

    // On a 375 by 667 screen the button starts at (308, 547) and ends 5 points from the right
    // edge.
    m_publishBtn = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(W - 67, H - 120, 62, 69.5), this,
        [this](platform::Button*) { changeToPublishController(); }, 0, QStringLiteral("发表"), view());
    new PublishButtonDrag(m_publishBtn);
    m_publishBtn->raise();
}

// Switches the visible list and brings the controls into line with it. The index is also written
// back to the bar, for calls that did not come from a tap on it. Both controls are raised again
// because the table just shown could cover them.
void MCFriendViewController::cchangeTableView(int index)
{
    m_tables->show(index);
    if (m_publishBtn)
        m_publishBtn->setBackgroundImage(platform::Image::named(
            index == CommunityFeed::Complaints ? QStringLiteral("吐槽") : QStringLiteral("发表")));
    if (m_segment) {
        m_segment->setSelectedSegmentIndex(index);
        m_segment->raise();
    }
    if (m_publishBtn)
        m_publishBtn->raise();
}

void MCFriendViewController::changeToPublishController()
{
    // A name the registry cannot create gives null, and the tap then has no effect.
    if (platform::ViewController* composer = ScreenRegistry::create(QString::fromLatin1(kComposers[selectedSegment()])))
        pushOnNavigationController(composer);
}

// --- The profile on the topics' cover.

QWidget* MCFriendViewController::createHeader()
{
    // Built from the profile as known at this moment, which is an empty map until the first
    // profile reply has been stored.
    auto* header = new FriendProfileHeader(m_infoDict, this);
    // The two taps differ: the cover opens a separate page, while the head image goes through
    // MySay to the profile editor to be changed.
    connect(header, &FriendProfileHeader::coverTapped, this, &MCFriendViewController::changeToMySay);
    connect(header, &FriendProfileHeader::headImageTapped, this, &MCFriendViewController::MySay);
    m_header = header;
    return header;
}

void MCFriendViewController::changeToMySay()
{
    if (platform::ViewController* page = ScreenRegistry::create(QStringLiteral("MCMySayController")))
        pushOnNavigationController(page);
}

bool MCFriendViewController::textFieldShouldReturn(platform::TextField* textField)
{
    // Moves the focus off the text field, which ends the typing before the value is committed.
    view()->setFocus();
    // The tag tells the two header fields apart; any field without the name tag is committed as
    // the mood.
    if (textField->property("tag").toInt() == FriendProfileHeader::kNameTag)
        m_profileEditor->commitNickName(textField->text());
    else
        m_profileEditor->commitMood(textField->text());
    return true;
}

bool MCFriendViewController::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                                           const QString& replacement)
{
    // Deletions pass unchecked, so a text that is too long can still be shortened. Otherwise the
    // whole text as it would be after the edit is tested, since a replacement in the middle
    // changes more than its own part.
    return replacement.isEmpty()
        || m_profileEditor->fits(platform::TextAfterEdit::of(textField->text(), start, length, replacement),
                                 textField->property("tag").toInt() == FriendProfileHeader::kNameTag);
}

// --- Likes and comments: the feed finds the topic again by its id when the forum answers.

void MCFriendViewController::appCellClickZanBtn(MCFamilyGroupCell* cell)
{
    // The tag was set when the row was filled and the feed may have been emptied or reloaded
    // since, so it is checked against the current list before use.
    if (!cell || cell->tag() < 0 || cell->tag() >= replyArr().size())
        return;
    m_feed->likeTopic(replyArr()[cell->tag()].familyGroup().topicid);
}

void MCFriendViewController::appCellClickDownloadBtn(MCFamilyGroupCell* cell)
{
    // A tap is also ignored while an input bar is open, so there is one bar at a time.
    if (!cell || m_replyInputView || cell->tag() < 0 || cell->tag() >= replyArr().size())
        return;
    // The id is captured for sending, not the row index, because the list may change while the
    // user types.
    const QString topicId = replyArr()[cell->tag()].familyGroup().topicid;
    const QRect bounds = view()->rect();
    // In a view 667 points high the bar covers 562 to 616, leaving 51 points below it.
    m_replyInputView = new MCReplyInputView(QRectF(0, bounds.top() + bounds.height() - 105, bounds.width(), 54),
                                            view());
    m_replyInputView->replyTag = cell->tag();
    QPointer<MCReplyInputView> bar = m_replyInputView;
    m_replyInputView->setContentSizeBlock([bar](const QSizeF& size) {
        if (!bar)
            return;
        // QRect's bottom is y + height - 1, hence the corrections by one. For a bar at y = 562 and
        // 54 high it is 615; content 60.2 high asks for 61 + 20 = 81, so the bar moves to y = 535
        // and its lower edge stays put.
        const int bottom = bar->geometry().bottom();
        // It grows upwards, no higher than the bar of the screen: a longer text scrolls inside it.
        const int height = qBound(54, int(std::ceil(size.height())) + 20, bottom + 1 - kNavHeight);
        bar->setGeometry(bar->x(), bottom - height + 1, bar->width(), height);
    });
    // The writer's name is passed as a function, so it is worked out when the feed asks for it and
    // not when the bar opens.
    m_replyInputView->setReplyAddBlock([this, topicId](const QString& text, int) {
        m_feed->commentOnTopic(topicId, text, [this] { return commentWriter(); });
    });
}

QString MCFriendViewController::commentWriter() const
{
    // The header's field comes first, as it may hold a name newer than the profile reply. The
    // decoded nickname from that reply is next, and the phone number is the last resort.
    if (platform::TextField* name = nameLbl(); name && !name->text().isEmpty())
        return name->text();
    const QString nickName = StringEncode::decodedOrEmpty(m_infoDict.value(QStringLiteral("nickName")).toString());
    if (!nickName.isEmpty())
        return nickName;
    QString phone = Session::phone();
    // Masks the middle of an 11-character number: "12345678901" becomes "123****8901".
    if (phone.size() == 11)
        phone.replace(3, 4, QStringLiteral("****"));
    return phone;
}

void MCFriendViewController::ZanBtnTc(MCTCCell* cell)
{
    // Same check as for topics, but this tag indexes the complaints list.
    if (!cell || cell->tag() < 0 || cell->tag() >= tcArr().size())
        return;
    m_feed->likeComplaint(tcArr()[cell->tag()].model().num.toString());
}
