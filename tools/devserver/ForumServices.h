#pragma once

#include "devserver/AccountServices.h"
#include "devserver/Reply.h"

#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace devserver {

class DevServer;

// The forum at /forumweb/<operation>: accounts, topics with pictures, comments and likes, guides,
// events, complaints, visit counters and messages. Free texts are kept in the percent-encoded form
// they arrive in, as the real forum keeps them. Every list is bounded; the oldest rows go first.
// What an account writes (its posts, comments, likes, the messages they leave others and its profile
// texts) counts on its share, and everything together on the forum's: a post past either is refused
// (100503), so that one account can neither fill the memory nor push out other people's posts. One
// person's like counts once. A list reply carries a topic's newest comments and stops adding rows
// at a bound of text, so that it stays small whatever the rows hold.
//
// A forum account is the main server's account of the same phone: regist makes one only with that
// account's password (100100 for a phone without one, 100101 for another password, 103 once made)
// and keeps its salted hash. Wrong passwords count on the main server's lock of wrong logins in a
// row, so that five wrong ones on either server lock both. Every call carries the password: one
// found right is remembered for a while as a digest keyed with a secret of the run, so that calls
// after it need no slow hash.
class ForumServices : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxRows = 2000; // per list
    static constexpr int kMaxComments = 200; // per topic
    static constexpr int kMaxPageRows = 200; // rows one list reply holds at most
    static constexpr int kMaxRowComments = 20; // the newest, of a topic in a list reply
    static constexpr qint64 kMaxReplyText = 1024 * 1024; // characters of a list reply's rows, past the first
    static constexpr int kMaxAccounts = 10000;
    static constexpr int kMaxTextLength = 20000; // of one field
    // What is kept, in bytes of text (with a little for each item): per account and in all.
    static constexpr qint64 kMaxAccountBytes = 512 * 1024;
    static constexpr int kMaxAccountTopics = 100;
    static constexpr int kMaxAccountComments = 400;
    static constexpr qint64 kMaxBytes = 48 * 1024 * 1024;
    static constexpr int kRememberedMs = 10 * 60 * 1000; // of a password found right

    // Made by registerForumServices as a child of the server, with the seeded forum.
    explicit ForumServices(DevServer& server);

    static ForumServices* of(const DevServer& server);

    // A forum account as regist makes it, but with no main account needed; false when the name is
    // taken or a value is empty.
    bool addAccount(const QString& userName, const QString& password, const QString& headImage = {});
    bool hasAccount(const QString& userName) const;
    // Adds a topic by an account (texts given plain; stored encoded); returns its id.
    int addTopic(const QString& userName, const QString& content, const QStringList& images);
    int topicCount() const { return int(m_topics.size()); }
    // Bytes kept: of one account's writing, of everything.
    qint64 bytesOf(const QString& userName) const { return m_shares.value(userName).bytes; }
    qint64 heldBytes() const { return m_heldBytes; }
    // The stored (encoded) form of a topic's texts, for tests: "content", "agree", "comments".
    QVariantMap topic(int id) const;

private:
    struct Account
    {
        AccountServices::SaltedHash password; // none for the seeded accounts: nobody signs in as them
        QString nickName; // encoded
        QString mood; // encoded
        QString headImage;
        int pageView = 0;
        int browse = 0;
        QDate pageViewDay;
    };
    struct Comment
    {
        QString author; // who wrote it, whose share it counts on
        QString user; // encoded
        QString comment; // encoded
        qint64 bytes = 0;
    };
    struct Topic
    {
        int id = 0;
        QString userName;
        QString content; // encoded
        QString createDate;
        QString images;
        int agree = 0;
        QSet<QString> likedBy; // each counts on the liker's share
        QList<Comment> comments;
        qint64 bytes = 0; // without comments and likes
    };
    struct Row
    {
        int id = 0;
        QString userName; // who wrote it, whose share it counts on (none for the forum's own)
        QVariantMap fields; // the reply keys besides "id"
        qint64 bytes = 0;
        QSet<QString> likedBy = {}; // of a complaint
    };
    // What one account's writing holds.
    struct Share
    {
        qint64 bytes = 0;
        int topics = 0;
        int comments = 0;
    };

    using Operation = Reply (ForumServices::*)(const QVariantMap& form, const QString& userName);
    void add(DevServer& server, const QString& name, Operation operation, bool needsAccount = true,
             const QStringList& keys = {});

    Reply regist(const QVariantMap& form, const QString& userName);
    Reply welcome(const QVariantMap& form, const QString& userName);
    Reply getBaseInfo(const QVariantMap& form, const QString& userName);
    Reply getFriendTopic(const QVariantMap& form, const QString& userName);
    Reply getFriendTopicByName(const QVariantMap& form, const QString& userName);
    Reply getNewsList(const QVariantMap& form, const QString& userName);
    Reply getNoticeList(const QVariantMap& form, const QString& userName);
    Reply getComplaintList(const QVariantMap& form, const QString& userName);
    Reply getMyMessage(const QVariantMap& form, const QString& userName);
    Reply getBrowse(const QVariantMap& form, const QString& userName);
    Reply putTopicAgree(const QVariantMap& form, const QString& userName);
    Reply putTopicComment(const QVariantMap& form, const QString& userName);
    Reply putComplaintAgree(const QVariantMap& form, const QString& userName);
    Reply putFriendTopic(const QVariantMap& form, const QString& userName);
    Reply putNews(const QVariantMap& form, const QString& userName);
    Reply putNotice(const QVariantMap& form, const QString& userName);
    Reply putComplaint(const QVariantMap& form, const QString& userName);
    Reply putHeadImage(const QVariantMap& form, const QString& userName);
    Reply putNickName(const QVariantMap& form, const QString& userName);
    Reply putMood(const QVariantMap& form, const QString& userName);

    // then's reply when the form's account is known and its password right; else the refusal.
    Reply signedIn(const QVariantMap& form, AccountServices::Then then);
    QByteArray digestOf(const QString& userName, const QString& password,
                        const AccountServices::SaltedHash& kept) const;
    bool isRemembered(const QString& userName, const QString& password, const AccountServices::SaltedHash& kept);
    void remember(const QString& userName, const QString& password, const AccountServices::SaltedHash& kept);
    bool insertAccount(const QString& userName, const AccountServices::SaltedHash& password, const QString& headImage);
    QVariantMap topicRow(const Topic& topic) const;
    QString displayName(const QString& userName) const; // encoded
    QString headImageOf(const QString& userName) const;
    Reply page(const QVariantList& rows, const QVariantMap& form) const;
    Reply putRow(QList<Row>& rows, const QString& userName, const QVariantMap& fields);
    // Leaves a message from one account (none for the forum's own) to another, when it fits the sender's share.
    void addMessage(const QString& fromUser, const QString& toUser, const QString& title, const QString& message,
                    const QString& image);
    Reply like(QSet<QString>& likedBy, const QString& userName, const std::function<void()>& counted);
    Reply setProfileText(QString Account::*text, const QString& userName, const QString& value);

    // Whether the account's share and the forum's have room for so much more.
    bool fits(const QString& userName, qint64 bytes, int topics = 0, int comments = 0) const;
    // Counts what an account keeps, or (negative) no longer keeps.
    void charge(const QString& userName, qint64 bytes, int topics = 0, int comments = 0);
    void release(const Topic& topic);
    void release(const Comment& comment);
    void release(const Row& row);
    // Drops the oldest while there are more than the limit.
    template <typename T>
    void trim(QList<T>& items, int limit);
    void seed();

    DevServer& m_server;
    QHash<QString, Account> m_accounts;
    struct Remembered
    {
        QByteArray digest;
        QDeadlineTimer until;
    };
    QHash<QString, Remembered> m_remembered; // by user name; at most one per account
    QByteArray m_digestKey; // random, of this run
    QList<Topic> m_topics; // newest last
    QList<Row> m_news;
    QList<Row> m_notices;
    QList<Row> m_complaints;
    QHash<QString, QList<Row>> m_messages;
    QHash<QString, Share> m_shares; // by account
    qint64 m_heldBytes = 0;
    int m_nextId = 1;
};

void registerForumServices(DevServer& server);

} // namespace devserver
