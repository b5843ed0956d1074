/*
 * Builds one fixed metrics event and makes it the fallback of the fake monitoring service, so a
 * watch with no script of its own gets a single sample and then an idle stream.
 */
#include "testing/fake_plugins/sample_hardware_metrics.h"

namespace tolvane::test {

namespace pc = brivanta::client::plugins::common;

pc::HardwareMetricsEvent sampleHardwareMetrics()
{
    pc::HardwareMetricsEvent event;
    auto* m = event.mutable_metrics();
    m->mutable_cpu()->set_system_usage_percent(38.5);
    m->mutable_cpu()->set_process_usage_percent(21.0);
    m->mutable_cpu()->set_core_count(12);
    // The LL suffix makes the product 64-bit: 32 GiB is 34359738368 bytes, more than a 32-bit int
    // holds.
    m->mutable_memory()->set_total_bytes(32LL * 1024 * 1024 * 1024);
    m->mutable_memory()->set_available_bytes(14LL * 1024 * 1024 * 1024);
    // Kept in step with the byte counts by hand: 32 - 14 = 18 GiB in use, and 18 / 32 is about 56
    // percent.
    m->mutable_memory()->set_system_usage_percent(56.0);
    m->mutable_memory()->set_process_rss_bytes(1800LL * 1024 * 1024);
    auto* gpu = m->add_gpus();
    gpu->set_index(0);
    gpu->set_name("Vexa R40");
    gpu->set_usage_percent(44);
    gpu->set_memory_total_bytes(8LL * 1024 * 1024 * 1024);
    gpu->set_memory_used_bytes(3LL * 1024 * 1024 * 1024);
    // Follows from the two sizes above: 3 / 8 GiB = 37.5 percent.
    gpu->set_memory_usage_percent(37.5);
    m->mutable_disk()->set_usage_percent(63.0);
    m->mutable_disk()->set_available_bytes(180LL * 1024 * 1024 * 1024);
    m->mutable_process()->set_pid(31337);
    m->mutable_process()->set_uptime_seconds(5400);
    m->mutable_process()->set_thread_count(24);
    return event;
}

void installSampleHardwareMetrics(FakeHardwareMonitoringService& service)
{
    service.WatchHardwareMetricsScripts.setFallback(StreamScript<pc::HardwareMetricsEvent>().message(sampleHardwareMetrics()).stayOpen());
}

} // namespace tolvane::test
