// QObject: the root of the configuration library's classes (QFile, QInfo).
// It gives every object a kind word and an optional name.
#ifndef QCONFIG_QOBJECT_H
#define QCONFIG_QOBJECT_H
class QObject
{
public:
    QObject() = default;
    virtual ~QObject();
    QObject(const QObject&) = delete;
    QObject& operator=(const QObject&) = delete;

    virtual const char* ClassName() const { return "object"; }

    // Keeps a copy of name, or of "<null-named>" when name is null.
    void SetName(const char* name);
    // The name, or "<unnamed>" when none was set.
    const char* GetName() const;

private:
    char* name = nullptr;
};

#endif
