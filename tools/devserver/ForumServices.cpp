/*
 * Serves the forum's operations from lists held in memory, filled with sample users and posts when
 * the object is built. Each operation is registered through add, whose handler checks the required
 * fields and, where an account is needed, goes through signedIn before the operation runs. Lists
 * are read newest first through page. What clients post is measured, checked with fits, charged to
 * its writer and then trimmed to a limit, with release giving back what the dropped items were
 * charged. Topics, rows and messages take their ids from the one counter m_nextId.
 */
#include "devserver/ForumServices.h"

#include "devserver/DevServer.h"
#include "devserver/ServiceForm.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QTimeZone>

namespace devserver {

namespace {

const QString kUnknownUser = QStringLiteral("100100");
const QString kWrongPassword = QStringLiteral("100101");
const QString kUserExists = QStringLiteral("103");
const QString kNotFound = QStringLiteral("100002");
// A post past the account's share or the forum's: "添加失败".
const QString kRefused = QStringLiteral("100503");

// What an item holds besides its texts, and a like.
constexpr qint64 kItemBytes = 128;
constexpr qint64 kLikeBytes = 64;

// The forum's percent-encoding of free text, for the seeded rows.
QString encoded(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

// Row times are Shanghai's whatever the host's zone, in one fixed format of 19 characters, which
// count as 38 bytes in an item's size.
QString now()
{
    return QDateTime::currentDateTime()
        .toTimeZone(QTimeZone("Asia/Shanghai"))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString hoursAgo(int hours)
{
    return QDateTime::currentDateTime()
        .addSecs(-qint64(hours) * 3600)
        .toTimeZone(QTimeZone("Asia/Shanghai"))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Makes the bracketed list of a pictures field, cycling through four sample cars: first 3 and
// count 2 give "[ok:sample/car-4.png,ok:sample/car-1.png]", and count 0 gives "[]". The entries
// are not quoted.
QString samplePictures(int first, int count)
{
    QStringList pictures;
    for (int i = 0; i < count; ++i)
        pictures.append(QStringLiteral("ok:sample/car-%1.png").arg((first + i) % 4 + 1));
    return QLatin1Char('[') + pictures.join(QLatin1Char(',')) + QLatin1Char(']');
}

qint64 textBytes(const QString& text)
{
    return text.size() * qint64(sizeof(QChar));
}

// Only the values count, not the keys, so every field has to be in the map before this is called:
// a 10-character title and a 19-character date make 128 + 20 + 38 = 186 bytes.
qint64 fieldBytes(const QVariantMap& fields)
{
    qint64 bytes = kItemBytes;
    for (const QVariant& value : fields)
        bytes += textBytes(value.toString());
    return bytes;
}

// Comments and likes are left out here: each is charged to the person it came from, not to the
// topic's author.
qint64 topicBytes(const QString& content, const QString& images, const QString& createDate)
{
    return kItemBytes + textBytes(content) + textBytes(images) + textBytes(createDate);
}

// Characters of the texts in a reply value.
qint64 textLength(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        qint64 length = 0;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            length += it.key().size() + textLength(it.value());
        return length;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        qint64 length = 0;
        for (const QVariant& item : value.toList())
            length += textLength(item);
        return length;
    }
    return value.toString().size();
}

} // namespace

ForumServices::ForumServices(DevServer& server)
    : QObject(&server)
    , m_server(server)
    , m_digestKey(32, '\0')
{
    // The 32 bytes are eight random words, new for each object, so what digestOf makes has no
    // meaning outside it.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(m_digestKey.data()),
                                          m_digestKey.size() / qsizetype(sizeof(quint32)));
    // Registered without the account check: signedIn would refuse a user who has no forum account
    // yet, so regist checks the password itself.
    add(server, QStringLiteral("regist"), &ForumServices::regist, false,
        {QStringLiteral("nickName"), QStringLiteral("headImage")});
    add(server, QStringLiteral("getBaseInfo"), &ForumServices::getBaseInfo);
    add(server, QStringLiteral("getFriendTopic"), &ForumServices::getFriendTopic);
    add(server, QStringLiteral("getFriendTopicByName"), &ForumServices::getFriendTopicByName);
    add(server, QStringLiteral("getNewsList"), &ForumServices::getNewsList);
    add(server, QStringLiteral("getNoticeList"), &ForumServices::getNoticeList);
    add(server, QStringLiteral("getComplaintList"), &ForumServices::getComplaintList);
    add(server, QStringLiteral("getMyMessage"), &ForumServices::getMyMessage);
    add(server, QStringLiteral("getBrowse"), &ForumServices::getBrowse);
    add(server, QStringLiteral("putTopicAgree"), &ForumServices::putTopicAgree, true, {QStringLiteral("topicId")});
    add(server, QStringLiteral("putTopicComment"), &ForumServices::putTopicComment, true,
        {QStringLiteral("topicId"), QStringLiteral("comment")});
    add(server, QStringLiteral("putComplaintAgree"), &ForumServices::putComplaintAgree, true, {QStringLiteral("id")});
    add(server, QStringLiteral("putFriendTopic"), &ForumServices::putFriendTopic, true,
        {QStringLiteral("content"), QStringLiteral("images")});
    add(server, QStringLiteral("putNews"), &ForumServices::putNews, true,
        {QStringLiteral("content"), QStringLiteral("title"), QStringLiteral("summary"), QStringLiteral("images")});
    add(server, QStringLiteral("putNotice"), &ForumServices::putNotice, true,
        {QStringLiteral("title"), QStringLiteral("couponCode"), QStringLiteral("description"), QStringLiteral("date"),
         QStringLiteral("images")});
    add(server, QStringLiteral("putComplaint"), &ForumServices::putComplaint, true,
        {QStringLiteral("content"), QStringLiteral("images")});
    add(server, QStringLiteral("putHeadImage"), &ForumServices::putHeadImage, true, {QStringLiteral("headImage")});
    add(server, QStringLiteral("putNickName"), &ForumServices::putNickName, true, {QStringLiteral("nickName")});
    add(server, QStringLiteral("putMood"), &ForumServices::putMood, true, {QStringLiteral("mood")});
    seed();
}

// Finds the object among the server's direct children; null until registerForumServices has run
// for that server.
ForumServices* ForumServices::of(const DevServer& server)
{
    return server.findChild<ForumServices*>(QString(), Qt::FindDirectChildrenOnly);
}

void ForumServices::add(DevServer& server, const QString& name, Operation operation, bool needsAccount,
                        const QStringList& keys)
{
    server.registerForumOperation(name, [this, operation, needsAccount, keys](const QVariantMap& form) {
        // The fields named here are checked before the operation runs. The "id" and "count" of the
        // lists are not among them, as page checks those. A text of exactly kMaxTextLength
        // characters still passes.
        QStringList required{QStringLiteral("userName"), QStringLiteral("password")};
        required.append(keys);
        for (const QString& key : required) {
            if (!form.contains(key) || form.value(key).toString().size() > kMaxTextLength)
                return Reply::result(kBadRequest);
        }
        // Holds its own copy of the form, so it can be run after the handler has returned.
        const auto run = [this, operation, form] { return (this->*operation)(form, field(form, "userName")); };
        return needsAccount ? signedIn(form, run) : run();
    });
}

// An empty password is refused here, since insertAccount sees only the hash and also takes seed's
// accounts, which come without one.
bool ForumServices::addAccount(const QString& userName, const QString& password, const QString& headImage)
{
    if (password.isEmpty())
        return false;
    return insertAccount(userName, AccountServices::of(m_server)->saltedHash(password), headImage);
}

// Adds a name once, up to kMaxAccounts, and charges the item and the head image only: whoever sets
// the nick name or mood afterwards charges that text too.
bool ForumServices::insertAccount(const QString& userName, const AccountServices::SaltedHash& password,
                                  const QString& headImage)
{
    if (userName.isEmpty() || m_accounts.contains(userName) || m_accounts.size() >= kMaxAccounts)
        return false;
    Account account;
    account.password = password;
    account.headImage = headImage;
    m_accounts.insert(userName, account);
    charge(userName, kItemBytes + textBytes(headImage));
    return true;
}

bool ForumServices::hasAccount(const QString& userName) const
{
    return m_accounts.contains(userName);
}

// An unknown name is refused before any password is checked. Both callbacks carry copies, since
// the iterator into m_accounts may no longer be valid when they run.
Reply ForumServices::signedIn(const QVariantMap& form, AccountServices::Then then)
{
    const QString userName = field(form, "userName");
    const QString password = field(form, "password");
    const auto it = m_accounts.constFind(userName);
    if (it == m_accounts.constEnd())
        return Reply::result(kUnknownUser);
    // A forum account of a main account follows that account's password, so a reset there holds here too.
    AccountServices* accounts = AccountServices::of(m_server);
    const AccountServices::SaltedHash kept = accounts->loginPasswordOf(userName).value_or(it->password);
    return accounts->checkLoginPassword(
        userName, kept, password,
        [this, userName, password, kept, then = std::move(then)] {
            // Remembered before the operation runs, against the same kept hash that was checked.
            remember(userName, password, kept);
            return then();
        },
        [this, userName, password, kept] { return isRemembered(userName, password, kept); });
}

// A keyed digest stands for the password, so the text itself is not kept in m_remembered. The zero
// bytes hold the parts apart: "ab" with "c" and "a" with "bc" would otherwise give the same input.
QByteArray ForumServices::digestOf(const QString& userName, const QString& password,
                                   const AccountServices::SaltedHash& kept) const
{
    // The kept hash is part of the digest: a password changed since stops being remembered.
    return QMessageAuthenticationCode::hash(userName.toUtf8() + '\0' + password.toUtf8() + '\0' + kept.hash,
                                            m_digestKey, QCryptographicHash::Sha256);
}

// An expired entry is erased on the way, so this changes m_remembered. A digest that does not
// match leaves the entry in place, so a mistyped password does not undo a good one.
bool ForumServices::isRemembered(const QString& userName, const QString& password,
                                 const AccountServices::SaltedHash& kept)
{
    const auto found = m_remembered.find(userName);
    if (found == m_remembered.end())
        return false;
    if (found->until.hasExpired()) {
        m_remembered.erase(found);
        return false;
    }
    return found->digest == digestOf(userName, password, kept);
}

void ForumServices::remember(const QString& userName, const QString& password, const AccountServices::SaltedHash& kept)
{
    // One entry per user: a new one replaces the old and starts the time anew.
    m_remembered.insert(userName, {digestOf(userName, password, kept), QDeadlineTimer(kRememberedMs)});
}

// The result is ready for a row and must not be encoded again: a nick name is kept as the rows
// carry it, and a user name shown in its place is encoded here. "13900000001" is shown as
// "139****0001", encoded.
QString ForumServices::displayName(const QString& userName) const
{
    // value() gives an empty account for an unknown name, where [] would add one.
    const QString nickName = m_accounts.value(userName).nickName;
    if (!nickName.isEmpty())
        return nickName;
    // Others see a phone number only in part.
    QString shown = userName;
    if (shown.size() == 11)
        shown.replace(3, 4, QStringLiteral("****"));
    return encoded(shown);
}

QString ForumServices::headImageOf(const QString& userName) const
{
    return m_accounts.value(userName).headImage;
}

// Takes plain text and encodes it, where putFriendTopic stores what the form brought. It charges
// without asking fits, so a full share does not stop it.
int ForumServices::addTopic(const QString& userName, const QString& content, const QStringList& images)
{
    Topic topic;
    topic.id = m_nextId++;
    topic.userName = userName;
    topic.content = encoded(content);
    topic.createDate = now();
    topic.images = QLatin1Char('[') + images.join(QLatin1Char(',')) + QLatin1Char(']');
    topic.bytes = topicBytes(topic.content, topic.images, topic.createDate);
    charge(userName, topic.bytes, 1);
    m_topics.append(topic);
    trim(m_topics, kMaxRows);
    return topic.id;
}

// Gives every comment held, unlike topicRow, and an empty map when no topic has the id, for
// instance after trim dropped it.
QVariantMap ForumServices::topic(int id) const
{
    for (const Topic& t : m_topics) {
        if (t.id != id)
            continue;
        QVariantList comments;
        for (const Comment& c : t.comments)
            comments.append(QVariantMap{{QStringLiteral("user"), c.user}, {QStringLiteral("comment"), c.comment}});
        return {{QStringLiteral("content"), t.content},
                {QStringLiteral("agree"), QString::number(t.agree)},
                {QStringLiteral("comments"), comments},
                {QStringLiteral("images"), t.images}};
    }
    return {};
}

QVariantMap ForumServices::topicRow(const Topic& topic) const
{
    QVariantList comments;
    // Only the latest comments go into a row, and qMax keeps the start from going below zero for a
    // short list. The "comment" field still gives the count of all that are held.
    for (const Comment& c : topic.comments.mid(qMax<qsizetype>(0, topic.comments.size() - kMaxRowComments)))
        comments.append(QVariantMap{{QStringLiteral("user"), c.user}, {QStringLiteral("comment"), c.comment}});
    return {{QStringLiteral("id"), QString::number(topic.id)},
            {QStringLiteral("user"), displayName(topic.userName)},
            {QStringLiteral("content"), topic.content},
            {QStringLiteral("createDate"), topic.createDate},
            {QStringLiteral("comments"), comments},
            {QStringLiteral("comment"), QString::number(topic.comments.size())},
            {QStringLiteral("agree"), QString::number(topic.agree)},
            {QStringLiteral("images"), topic.images},
            {QStringLiteral("image"), headImageOf(topic.userName)}};
}

// "id" is the rows the client holds: the reply holds those and the next "count", newest first.
Reply ForumServices::page(const QVariantList& rows, const QVariantMap& form) const
{
    bool idOk = false;
    bool countOk = false;
    const int held = field(form, "id").toInt(&idOk);
    const int count = field(form, "count").toInt(&countOk);
    if (!idOk || !countOk || held < 0 || count < 0)
        return Reply::result(kBadRequest);
    // Added as qint64, as two large ints would overflow. With 20 held and 10 asked for, 30 rows
    // are wanted; if 25 exist and kMaxPageRows allows them, take is 25.
    const int take = int(qMin<qint64>(qint64(held) + count, qMin<qint64>(kMaxPageRows, rows.size())));
    // However large its rows, a reply stays small: it ends before the row that would take it past its bound.
    QVariantList kept;
    qint64 length = 0;
    for (const QVariant& row : rows.mid(0, take)) {
        length += textLength(row);
        // The first row goes in whatever its length, so a list does not come back empty just
        // because its newest row is long.
        if (!kept.isEmpty() && length > kMaxReplyText)
            break;
        kept.append(row);
    }
    return Reply::success({{QStringLiteral("datas"), kept}});
}

Reply ForumServices::regist(const QVariantMap& form, const QString& userName)
{
    // Only the owner of the phone's main account makes its forum account, with that password.
    AccountServices* accounts = AccountServices::of(m_server);
    const std::optional<AccountServices::SaltedHash> kept = accounts->loginPasswordOf(userName);
    if (!kept)
        return Reply::result(kUnknownUser);
    return accounts->checkLoginPassword(userName, *kept, field(form, "password"), [this, form, userName, kept] {
        // Asked inside the callback, next to the insert, so an account made since the request came
        // in is seen.
        if (m_accounts.contains(userName))
            return Reply::result(kUserExists);
        // The sum of what insertAccount and welcome charge for the account. The welcome message is
        // weighed on its own and dropped if it does not fit.
        if (!fits(userName, kItemBytes + textBytes(field(form, "headImage")) + textBytes(field(form, "nickName"))))
            return Reply::result(kRefused);
        // The name is known to be new here, so this fails only for an empty name or when
        // kMaxAccounts is reached.
        if (!insertAccount(userName, *kept, field(form, "headImage")))
            return Reply::result(kWrongPassword);
        remember(userName, field(form, "password"), *kept);
        return welcome(form, userName);
    });
}

// Needs the account in place, as [] would otherwise add one past insertAccount's checks.
Reply ForumServices::welcome(const QVariantMap& form, const QString& userName)
{
    m_accounts[userName].nickName = field(form, "nickName");
    charge(userName, textBytes(field(form, "nickName")));
    // On the new account's own share: the forum writes it for them.
    addMessage(userName, userName, QStringLiteral("欢迎加入车友圈"), QStringLiteral("发表你的第一条动态，和车友们聊聊吧。"),
               QStringLiteral("sample/car-1.png"));
    return Reply::success();
}

Reply ForumServices::getBaseInfo(const QVariantMap&, const QString& userName)
{
    const Account& account = m_accounts[userName];
    return Reply::success({{QStringLiteral("headImage"), account.headImage},
                           {QStringLiteral("nickName"), account.nickName},
                           {QStringLiteral("mood"), account.mood}});
}

Reply ForumServices::getFriendTopic(const QVariantMap& form, const QString&)
{
    QVariantList rows;
    // New topics are appended, so going backwards gives the newest first. page takes no more than
    // kMaxPageRows, so no more are built.
    for (auto it = m_topics.crbegin(); it != m_topics.crend() && rows.size() < kMaxPageRows; ++it)
        rows.append(topicRow(*it));
    return page(rows, form);
}

Reply ForumServices::getFriendTopicByName(const QVariantMap& form, const QString& userName)
{
    QVariantList rows;
    for (auto it = m_topics.crbegin(); it != m_topics.crend() && rows.size() < kMaxPageRows; ++it) {
        if (it->userName == userName)
            rows.append(topicRow(*it));
    }
    return page(rows, form);
}

Reply ForumServices::getNewsList(const QVariantMap& form, const QString&)
{
    QVariantList rows;
    for (auto it = m_news.crbegin(); it != m_news.crend() && rows.size() < kMaxPageRows; ++it) {
        QVariantMap row = it->fields;
        // The id is added on reading, from the row, so it is no part of the fields that were
        // measured and charged.
        row.insert(QStringLiteral("id"), QString::number(it->id));
        rows.append(row);
    }
    return page(rows, form);
}

Reply ForumServices::getNoticeList(const QVariantMap& form, const QString&)
{
    QVariantList rows;
    for (auto it = m_notices.crbegin(); it != m_notices.crend() && rows.size() < kMaxPageRows; ++it) {
        QVariantMap row = it->fields;
        row.insert(QStringLiteral("id"), QString::number(it->id));
        rows.append(row);
    }
    return page(rows, form);
}

Reply ForumServices::getComplaintList(const QVariantMap& form, const QString&)
{
    QVariantList rows;
    for (auto it = m_complaints.crbegin(); it != m_complaints.crend() && rows.size() < kMaxPageRows; ++it) {
        QVariantMap row = it->fields;
        row.insert(QStringLiteral("id"), QString::number(it->id));
        // Looked up at reading time, so a new nick name shows on older complaints too; the head
        // image stays the one stored with the complaint.
        row.insert(QStringLiteral("user"), displayName(it->userName));
        rows.append(row);
    }
    return page(rows, form);
}

Reply ForumServices::getMyMessage(const QVariantMap& form, const QString& userName)
{
    QVariantList rows;
    const QList<Row> messages = m_messages.value(userName);
    for (auto it = messages.crbegin(); it != messages.crend(); ++it) {
        QVariantMap row = it->fields;
        row.insert(QStringLiteral("id"), QString::number(it->id));
        rows.append(row);
    }
    return page(rows, form);
}

Reply ForumServices::getBrowse(const QVariantMap&, const QString& userName)
{
    Account& account = m_accounts[userName];
    const QDate today = QDate::currentDate();
    // Only the daily count starts over: three visits on a new account's first day and one on the
    // next give pageView 1 and browse 4.
    if (account.pageViewDay != today) {
        account.pageViewDay = today;
        account.pageView = 0;
    }
    ++account.pageView;
    ++account.browse;
    return Reply::success({{QStringLiteral("pageView"), QString::number(account.pageView)},
                           {QStringLiteral("browse"), QString::number(account.browse)}});
}

Reply ForumServices::putTopicAgree(const QVariantMap& form, const QString& userName)
{
    const int id = field(form, "topicId").toInt();
    for (Topic& topic : m_topics) {
        if (topic.id != id)
            continue;
        // like calls this before it returns, so capturing by reference holds. addMessage leaves
        // m_topics alone, so topic stays valid throughout.
        return like(topic.likedBy, userName, [&] {
            ++topic.agree;
            // The liker's share pays for the message to the author; when it does not fit there,
            // the like still counts.
            if (topic.userName != userName)
                addMessage(userName, topic.userName, QStringLiteral("有人赞了你的动态"), displayName(userName),
                           headImageOf(userName));
        });
    }
    return Reply::result(kNotFound);
}

Reply ForumServices::putTopicComment(const QVariantMap& form, const QString& userName)
{
    const int id = field(form, "topicId").toInt();
    for (Topic& topic : m_topics) {
        if (topic.id != id)
            continue;
        // The name to show is fixed now, so a later nick name does not reach old comments. The
        // account name beside it says whose share gets the bytes back.
        Comment comment{userName, displayName(userName), field(form, "comment")};
        comment.bytes = kItemBytes + textBytes(comment.user) + textBytes(comment.comment);
        if (!fits(userName, comment.bytes, 0, 1))
            return Reply::result(kRefused);
        charge(userName, comment.bytes, 0, 1);
        topic.comments.append(comment);
        // Trimmed after the append, so it is the oldest comment that goes, its bytes returning to
        // its own author's share.
        trim(topic.comments, kMaxComments);
        if (topic.userName != userName)
            addMessage(userName, topic.userName, QStringLiteral("有人评论了你的动态"), field(form, "comment"),
                       headImageOf(userName));
        return Reply::success();
    }
    return Reply::result(kNotFound);
}

Reply ForumServices::putComplaintAgree(const QVariantMap& form, const QString& userName)
{
    const int id = field(form, "id").toInt();
    for (Row& row : m_complaints) {
        if (row.id != id)
            continue;
        return like(row.likedBy, userName, [&] {
            // The count is kept as text in the row: "19" becomes "20". row.bytes is not measured
            // again, so release gives back just what was charged.
            const int agree = row.fields.value(QStringLiteral("agree")).toString().toInt() + 1;
            row.fields.insert(QStringLiteral("agree"), QString::number(agree));
        });
    }
    return Reply::result(kNotFound);
}

Reply ForumServices::like(QSet<QString>& likedBy, const QString& userName, const std::function<void()>& counted)
{
    // A second like of the same person is done already: a double tap likes once.
    if (likedBy.contains(userName))
        return Reply::success();
    if (!fits(userName, kLikeBytes))
        return Reply::result(kRefused);
    // Charge and insert go together: release gives kLikeBytes back for each name in likedBy.
    charge(userName, kLikeBytes);
    likedBy.insert(userName);
    counted();
    return Reply::success();
}

Reply ForumServices::putFriendTopic(const QVariantMap& form, const QString& userName)
{
    Topic topic;
    topic.id = m_nextId++;
    topic.userName = userName;
    topic.content = field(form, "content");
    topic.createDate = now();
    topic.images = field(form, "images");
    topic.bytes = topicBytes(topic.content, topic.images, topic.createDate);
    if (!fits(userName, topic.bytes, 1))
        return Reply::result(kRefused);
    charge(userName, topic.bytes, 1);
    m_topics.append(topic);
    trim(m_topics, kMaxRows);
    return Reply::success();
}

// Shared by news, notices and complaints. Only bytes are charged, as the counts in a share are for
// topics and comments.
Reply ForumServices::putRow(QList<Row>& rows, const QString& userName, const QVariantMap& fields)
{
    Row row{m_nextId, userName, fields};
    row.fields.insert(QStringLiteral("createDate"), now());
    // Measured once the date is in, so the charge covers all the fields.
    row.bytes = fieldBytes(row.fields);
    if (!fits(userName, row.bytes))
        return Reply::result(kRefused);
    ++m_nextId;
    charge(userName, row.bytes);
    rows.append(row);
    trim(rows, kMaxRows);
    return Reply::success();
}

Reply ForumServices::putNews(const QVariantMap& form, const QString& userName)
{
    // Lists send a row's fields as they are stored, so the form's names are turned into the rows'
    // names here: "images" becomes "image".
    return putRow(m_news, userName,
                  {{QStringLiteral("title"), field(form, "title")},
                   {QStringLiteral("summary"), field(form, "summary")},
                   {QStringLiteral("content"), field(form, "content")},
                   {QStringLiteral("image"), field(form, "images")},
                   {QStringLiteral("url"), QString()}});
}

Reply ForumServices::putNotice(const QVariantMap& form, const QString& userName)
{
    return putRow(m_notices, userName,
                  {{QStringLiteral("title"), field(form, "title")},
                   {QStringLiteral("description"), field(form, "description")},
                   {QStringLiteral("date"), field(form, "date")},
                   {QStringLiteral("couponCode"), field(form, "couponCode")},
                   {QStringLiteral("business"), displayName(userName)},
                   {QStringLiteral("image"), field(form, "images")},
                   {QStringLiteral("url"), QString()}});
}

Reply ForumServices::putComplaint(const QVariantMap& form, const QString& userName)
{
    // Here "image" is the writer's head image as it is now, and the posted pictures go under
    // "imageArray".
    return putRow(m_complaints, userName,
                  {{QStringLiteral("comment"), field(form, "content")},
                   {QStringLiteral("agree"), QStringLiteral("0")},
                   {QStringLiteral("image"), headImageOf(userName)},
                   {QStringLiteral("imageArray"), field(form, "images")}});
}

Reply ForumServices::putHeadImage(const QVariantMap& form, const QString& userName)
{
    return setProfileText(&Account::headImage, userName, field(form, "headImage"));
}

Reply ForumServices::putNickName(const QVariantMap& form, const QString& userName)
{
    return setProfileText(&Account::nickName, userName, field(form, "nickName"));
}

Reply ForumServices::putMood(const QVariantMap& form, const QString& userName)
{
    return setProfileText(&Account::mood, userName, field(form, "mood"));
}

Reply ForumServices::setProfileText(QString Account::*text, const QString& userName, const QString& value)
{
    QString& kept = m_accounts[userName].*text;
    // Only the difference is charged: ten characters replaced by four give -12, so 12 bytes go
    // back.
    const qint64 more = textBytes(value) - textBytes(kept);
    // A text no longer than the old one is taken even when the share is full.
    if (more > 0 && !fits(userName, more))
        return Reply::result(kRefused);
    charge(userName, more);
    kept = value;
    return Reply::success();
}

// Encodes the title but stores message and image as passed. fromUser pays and is kept as the row's
// userName, so release credits the right share; toUser says whose list the message joins.
void ForumServices::addMessage(const QString& fromUser, const QString& toUser, const QString& title,
                               const QString& message, const QString& image)
{
    Row row{0,
            fromUser,
            {{QStringLiteral("title"), encoded(title)},
             {QStringLiteral("message"), message},
             {QStringLiteral("image"), image},
             {QStringLiteral("createDate"), now()},
             {QStringLiteral("user"), toUser}}};
    row.bytes = fieldBytes(row.fields);
    // Dropped without a word: the operation that sent the message succeeds either way.
    if (!fits(fromUser, row.bytes))
        return;
    row.id = m_nextId++;
    charge(fromUser, row.bytes);
    QList<Row>& messages = m_messages[toUser];
    messages.append(row);
    trim(messages, kMaxComments);
}

// Reaching a limit exactly still fits. The bytes have to fit twice, in the user's share and in the
// forum's total; a user with no share yet starts from an empty one.
bool ForumServices::fits(const QString& userName, qint64 bytes, int topics, int comments) const
{
    const Share share = m_shares.value(userName);
    return share.bytes + bytes <= kMaxAccountBytes && share.topics + topics <= kMaxAccountTopics
        && share.comments + comments <= kMaxAccountComments && m_heldBytes + bytes <= kMaxBytes;
}

// Changes a share and the total by the same bytes, so m_heldBytes stays the sum of the shares. It
// refuses nothing, so fits has to be asked first where a limit must hold; negative amounts give
// back.
void ForumServices::charge(const QString& userName, qint64 bytes, int topics, int comments)
{
    Share& share = m_shares[userName];
    share.bytes += bytes;
    share.topics += topics;
    share.comments += comments;
    m_heldBytes += bytes;
}

// Gives back to each person what was charged for them: the topic to its writer, each comment to
// its author, 64 bytes to each liker. A new kind of charge on a topic needs its counterpart here.
void ForumServices::release(const Topic& topic)
{
    charge(topic.userName, -topic.bytes, -1);
    for (const Comment& comment : topic.comments)
        release(comment);
    for (const QString& liker : topic.likedBy)
        charge(liker, -kLikeBytes);
}

void ForumServices::release(const Comment& comment)
{
    charge(comment.author, -comment.bytes, 0, -1);
}

void ForumServices::release(const Row& row)
{
    charge(row.userName, -row.bytes);
    for (const QString& liker : row.likedBy)
        charge(liker, -kLikeBytes);
}

// Items are appended, so the front is the oldest: 5 items with a limit of 3 lose the first two.
// release is picked by the item's type and has to run while the item is still in the list.
template <typename T>
void ForumServices::trim(QList<T>& items, int limit)
{
    while (items.size() > limit) {
        release(items.front());
        items.removeFirst();
    }
}

// Accounts come first, because comments and complaints store names and head images looked up in
// them. The posts are charged last, in one pass over the finished items.
void ForumServices::seed()
{
    const struct
    {
        const char* name;
        const char* nickName;
        const char* mood;
    } users[] = {
        {"13900000001", "老司机阿杰", "周末去秦岭兜风"}, {"13900000002", "小鹏爱车", "新车磨合中"},
        {"13900000003", "西安跑跑", "今天洗车了"},       {"13900000004", "越野大熊", "下一站：青海湖"},
        {"13900000005", "安全第一", "慢慢开，早点到"},   {"13900000006", "二手车达人", "看车找我"},
    };
    for (int i = 0; i < int(std::size(users)); ++i) {
        const QString name = QString::fromLatin1(users[i].name);
        // No password hash is given, and the nick name and mood set below are charged at the end
        // of seed.
        insertAccount(name, {}, QStringLiteral("sample/car-%1.png").arg(i % 4 + 1));
        m_accounts[name].nickName = encoded(QString::fromUtf8(users[i].nickName));
        m_accounts[name].mood = encoded(QString::fromUtf8(users[i].mood));
    }
    const char* texts[] = {
        "刚提的新车，第一次长途，油耗比想象中低。",
        "有没有一起周末去秦岭的？路况不错，风景很好。",
        "保养做完了，换了机油和空滤，一共花了六百多。",
        "雨天开车大家注意保持车距，今天在二环看到三车追尾。",
        "分享一下这次自驾的照片，天气太好了！",
        "请教一下，冬天胎压多少合适？",
        "二手车过户原来这么快，一上午就办完了。",
        "洗车后的样子，强迫症看了舒服。",
        "今天第一次上高速，有点紧张但还好。",
        "求推荐西安靠谱的修车店。",
        "车友聚会合影，下次人更多！",
        "换了一套新轮毂，大家看看怎么样？",
    };
    const char* commentTexts[] = {"好看！", "同去同去", "路上注意安全", "价格挺公道的", "学到了", "👍"};
    const int userCount = int(std::size(users));
    for (int i = 0; i < 36; ++i) {
        Topic topic;
        topic.id = m_nextId++;
        topic.userName = QString::fromLatin1(users[i % userCount].name);
        topic.content = encoded(QString::fromUtf8(texts[i % std::size(texts)]));
        // Oldest first, as the lists are read from the back: the first topic is (36 - 0) * 5 = 180
        // hours old, the last 5.
        topic.createDate = hoursAgo((36 - i) * 5);
        // Between 0 and 9 pictures: topic 1 gets 7, topic 10 none.
        topic.images = samplePictures(i, (i * 7) % 10);
        // A plain number with nobody in likedBy, so dropping the topic gives nothing back for
        // these likes.
        topic.agree = (i * 13) % 40;
        for (int c = 0; c < i % 4; ++c) {
            // c is 2 at most, so the commenter is one to three users after the writer and never
            // the writer.
            const QString commenter = QString::fromLatin1(users[(i + c + 1) % userCount].name);
            topic.comments.append({commenter, displayName(commenter),
                                   encoded(QString::fromUtf8(commentTexts[(i + c) % std::size(commentTexts)]))});
        }
        m_topics.append(topic);
    }
    const char* guideTitles[] = {"新手上路十条建议", "冬季用车保养指南", "二手车验车要点",   "高速行车注意事项",
                                 "如何省油驾驶",     "雨天行车技巧",     "长途自驾准备清单", "轮胎的保养与更换",
                                 "车险怎么买最划算", "停车入库小技巧",   "车内空气净化",     "电瓶亏电怎么办"};
    const char* guideKinds[] = {"驾驶技巧", "保养维修", "购车指南", "自驾游"};
    for (int i = 0; i < int(std::size(guideTitles)); ++i) {
        // From 240 hours old down to 20, so that the newest is last here too.
        m_news.append({m_nextId++,
                       QString::fromLatin1(users[i % userCount].name),
                       {{QStringLiteral("title"), encoded(QString::fromUtf8(guideTitles[i]))},
                        {QStringLiteral("summary"), encoded(QString::fromUtf8(guideKinds[i % 4]))},
                        {QStringLiteral("content"),
                         encoded(QString::fromUtf8(guideTitles[i]) + QStringLiteral("：多看多练，安全第一。"))},
                        {QStringLiteral("createDate"), hoursAgo((12 - i) * 20)},
                        {QStringLiteral("image"), samplePictures(i, 1)},
                        {QStringLiteral("url"), QString()}}});
    }
    const char* eventTitles[] = {"秦岭自驾一日游", "周末免费洗车", "新春保养八折",
                                 "车友篮球赛",     "二手车置换节", "夜跑车友会"};
    for (int i = 0; i < int(std::size(eventTitles)); ++i) {
        // Each event starts in the future and ends two days later: the first runs from day 2 to
        // day 4, the sixth from day 17 to day 19.
        const QDate start = QDate::currentDate().addDays(i * 3 + 2);
        m_notices.append({m_nextId++,
                          QString::fromLatin1(users[5].name),
                          {{QStringLiteral("title"), encoded(QString::fromUtf8(eventTitles[i]))},
                           {QStringLiteral("description"), encoded(QStringLiteral("报名从速，名额有限。"))},
                           {QStringLiteral("date"),
                            encoded(start.toString(QStringLiteral("yyyy.MM.dd")) + QLatin1Char('-')
                                    + start.addDays(2).toString(QStringLiteral("yyyy.MM.dd")))},
                           {QStringLiteral("couponCode"), i % 2 ? QString() : QStringLiteral("MC%1").arg(1000 + i)},
                           {QStringLiteral("business"), encoded(QStringLiteral("鸣骋车友俱乐部"))},
                           {QStringLiteral("createDate"), hoursAgo((6 - i) * 30)},
                           {QStringLiteral("image"), samplePictures(i + 1, 1)},
                           {QStringLiteral("url"), QString()}}});
    }
    const char* complaints[] = {"路口红绿灯时间太短了", "停车场收费太贵", "有人占用消防通道",  "这条路天天堵",
                                "加油站排队一小时",     "路面坑太多",     "违停的车太多",      "高速服务区厕所太少",
                                "限号规则老在变",       "电动车乱穿马路", "洗车店服务态度差",  "导航把我带进小巷子",
                                "学车太难约",           "车位被人占了",   "夜里开远光灯的太多"};
    for (int i = 0; i < int(std::size(complaints)); ++i) {
        const QString name = QString::fromLatin1(users[(i + 2) % userCount].name);
        // The number of pictures runs 0, 1, 2 and around again; the likes go up by 11 modulo 30,
        // so the fourth complaint has 3.
        m_complaints.append({m_nextId++,
                             name,
                             {{QStringLiteral("comment"), encoded(QString::fromUtf8(complaints[i]))},
                              {QStringLiteral("agree"), QString::number((i * 11) % 30)},
                              {QStringLiteral("createDate"), hoursAgo((15 - i) * 7)},
                              {QStringLiteral("image"), headImageOf(name)},
                              {QStringLiteral("imageArray"), samplePictures(i, i % 3)}}});
    }
    // The seeded writing counts on its writers' shares like any other.
    for (Topic& topic : m_topics) {
        // Without this charge, trimming a seeded topic would give back one that was never counted
        // and could push its writer's share below zero.
        topic.bytes = topicBytes(topic.content, topic.images, topic.createDate);
        charge(topic.userName, topic.bytes, 1);
        for (Comment& comment : topic.comments) {
            comment.bytes = kItemBytes + textBytes(comment.user) + textBytes(comment.comment);
            charge(comment.author, comment.bytes, 0, 1);
        }
    }
    for (QList<Row>* rows : {&m_news, &m_notices, &m_complaints}) {
        for (Row& row : *rows) {
            row.bytes = fieldBytes(row.fields);
            charge(row.userName, row.bytes);
        }
    }
    for (const auto& user : users) {
        const Account& account = m_accounts[QString::fromLatin1(user.name)];
        // insertAccount charged the head image only. setProfileText later gives back the length of
        // the text it replaces, so these have to be on the share.
        charge(QString::fromLatin1(user.name), textBytes(account.nickName) + textBytes(account.mood));
    }
}

void registerForumServices(DevServer& server)
{
    // The server is the parent and deletes the object, so no pointer is kept here.
    new ForumServices(server);
}

} // namespace devserver
