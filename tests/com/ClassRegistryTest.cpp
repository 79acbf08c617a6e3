/*
 * Checks the in-process class registry. CoRegisterClassObject returns a cookie for each
 * registration, CoCreateInstance finds the newest live factory for a class id and passes its
 * result back, and CoRevokeClassObject drops the registry's reference on the factory. The fixture
 * builds a TestObject product and a TestClassFactory that hands it out. Their reference and
 * creation counts show whether every reference taken is given back. A last test checks that
 * CoInitializeEx records the apartment model separately for each thread.
 */
#include "TestObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr CLSID testClass = {
    0x5E2A7C31, 0x1B4D, 0x4F6A, {0x9C, 0x1E, 0x3D, 0x5B, 0x7A, 0x9F, 0x0C, 0x21}};

class ClassRegistryTest : public ::testing::Test
{
protected:
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void. On failure the cookie stays 0.
    DWORD registerFactory(TestClassFactory &factory)
    {
        DWORD cookie = 0;
        EXPECT_EQ(CoRegisterClassObject(testClass, &factory, CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie),
                  S_OK);
        return cookie;
    }

    // Declared before the factory because members are built in declaration order, and the factory
    // is constructed from a reference to this product.
    TestObject m_product;
    TestClassFactory m_factory{m_product};
};

TEST_F(ClassRegistryTest, UnregisteredClassIsNotRegistered)
{
    // Starts non-null so the check below proves that the failed call clears the out pointer.
    void *object = reinterpret_cast<void *>(1);
    EXPECT_EQ(
        CoCreateInstance(testClass, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IUnknown), &object),
        REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ClassRegistryTest, RegisteredFactoryServesUntilRevoked)
{
    const DWORD cookie = registerFactory(m_factory);
    EXPECT_EQ(m_factory.references(), 2u) << "the registry keeps a reference";

    IDispatch *created = nullptr;
    ASSERT_EQ(CoCreateInstance(testClass, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IDispatch),
                               reinterpret_cast<void **>(&created)),
              S_OK);
    EXPECT_EQ(created, static_cast<IDispatch *>(&m_product));
    created->Release();
    // After the product is released the factory is back at 2, so a creation takes no lasting
    // reference on the factory.
    EXPECT_EQ(m_factory.references(), 2u);

    EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
    EXPECT_EQ(m_factory.references(), 1u);
    // A cookie is good for one revoke, and a second use is refused with E_INVALIDARG.
    EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
    void *object = nullptr;
    // Even with every context allowed, a revoked class is not found.
    EXPECT_EQ(CoCreateInstance(testClass, nullptr, CLSCTX_ALL, __uuidof(IUnknown), &object),
              REGDB_E_CLASSNOTREG);
}

TEST_F(ClassRegistryTest, FactoryResultsPassThrough)
{
    const DWORD cookie = registerFactory(m_factory);
    TestObject outer;
    void *object = nullptr;
    // Passing an outer object asks for aggregation, and the factory's CLASS_E_NOAGGREGATION comes
    // back unchanged.
    EXPECT_EQ(CoCreateInstance(testClass, static_cast<IDispatch *>(&outer), CLSCTX_INPROC_SERVER,
                               __uuidof(IUnknown), &object),
              CLASS_E_NOAGGREGATION);
    // The product does not implement IClassFactory, so the factory's E_NOINTERFACE is returned as
    // is.
    EXPECT_EQ(CoCreateInstance(testClass, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IClassFactory),
                               &object),
              E_NOINTERFACE);
    EXPECT_EQ(
        CoCreateInstance(testClass, nullptr, CLSCTX_LOCAL_SERVER, __uuidof(IUnknown), &object),
        REGDB_E_CLASSNOTREG)
        << "only in-process servers exist";
    CoRevokeClassObject(cookie);
}

TEST_F(ClassRegistryTest, LatestRegistrationServesAndRevokingItUncoversTheEarlier)
{
    TestObject laterProduct;
    TestClassFactory laterFactory(laterProduct);
    // Both registrations use one class id. The later one serves while it is live, and the distinct
    // cookies let each be revoked on its own.
    const DWORD earlier = registerFactory(m_factory);
    const DWORD later = registerFactory(laterFactory);
    EXPECT_NE(earlier, later);

    IDispatchPtr created;
    ASSERT_EQ(created.CreateInstance(testClass), S_OK);
    EXPECT_EQ(created.GetInterfacePtr(), static_cast<IDispatch *>(&laterProduct));

    CoRevokeClassObject(later);
    ASSERT_EQ(created.CreateInstance(testClass), S_OK);
    EXPECT_EQ(created.GetInterfacePtr(), static_cast<IDispatch *>(&m_product));
    // Releases the earlier product before the counts are read, so both products should be back at
    // their single own reference.
    created = nullptr;
    CoRevokeClassObject(earlier);
    EXPECT_EQ(laterProduct.references(), 1u);
    EXPECT_EQ(m_product.references(), 1u);
}

TEST_F(ClassRegistryTest, RegisteringRequiresAClassFactory)
{
    DWORD cookie = 0;
    // An object that is not a class factory is rejected with E_NOINTERFACE, and a null object with
    // E_INVALIDARG.
    EXPECT_EQ(CoRegisterClassObject(testClass, static_cast<IDispatch *>(&m_product),
                                    CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
              E_NOINTERFACE);
    EXPECT_EQ(CoRegisterClassObject(testClass, nullptr, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                    &cookie),
              E_INVALIDARG);
}

TEST_F(ClassRegistryTest, CreatesFromManyThreadsWhileOtherClassesComeAndGo)
{
    // Eight threads each create 500 instances while the main thread registers and revokes an
    // unrelated class 200 times, so lookups run while the registry changes.
    const DWORD cookie = registerFactory(m_factory);
    constexpr int threadCount = 8;
    constexpr int creationsPerThread = 500;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // creationsPerThread is constexpr and needs no capture, so only the shared failure counter
        // is captured by reference.
        threads.emplace_back([&failures] {
            for (int i = 0; i < creationsPerThread; ++i) {
                // Built inside the loop so each instance is released before the next one, which
                // keeps the product's count from growing.
                IUnknownPtr created;
                if (created.CreateInstance(testClass, nullptr, CLSCTX_INPROC_SERVER) != S_OK)
                    ++failures;
            }
        });
    }
    TestObject churnProduct;
    TestClassFactory churnFactory(churnProduct);
    constexpr CLSID churnClass = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};
    for (int i = 0; i < 200; ++i) {
        DWORD churnCookie = 0;
        CoRegisterClassObject(churnClass, &churnFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                              &churnCookie);
        CoRevokeClassObject(churnCookie);
    }
    for (std::thread &thread : threads)
        thread.join();

    EXPECT_EQ(failures.load(), 0);
    // 8 × 500 = 4000 creations on the factory means every call reached it and none was lost to the
    // churn.
    EXPECT_EQ(m_factory.creations(), threadCount * creationsPerThread);
    EXPECT_EQ(m_product.references(), 1u);
    // Every one of the 200 register and revoke pairs gave back the reference it took.
    EXPECT_EQ(churnFactory.references(), 1u);
    CoRevokeClassObject(cookie);
    EXPECT_EQ(m_factory.references(), 1u);
}

// The second entry with the same model returns S_FALSE and needs its own CoUninitialize. The
// request for another model returns RPC_E_CHANGED_MODE and is not counted, so exactly two
// CoUninitialize calls leave the apartment.
TEST(ApartmentTest, RecordsTheModelPerThread)
{
    std::thread worker([] {
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
        CoUninitialize();
        CoUninitialize();
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK)
            << "a thread that left its apartment may enter another";
        CoUninitialize();
    });
    worker.join();
    // A fresh thread starts with no apartment, so the model the first worker chose does not carry
    // over.
    std::thread other([] {
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        CoUninitialize();
    });
    other.join();
}

} // namespace
