/*
 * Describes one invented Debian workstation as ready-made replies of the environment and system
 * information services. The hardware samples are the source: the readiness summary, resource usage
 * and system information read their shared figures from them, so the replies agree with each
 * other. The SampleEnvironmentAgent constructor installs the samples on the fake services, and
 * addTo then registers those services with a server. Mermaid CLI is the one component not
 * installed, and the install plan and install stream are about it.
 */
#include "testing/fake_environment/sample_environment.h"

#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <algorithm>
#include <cstdint>

namespace tolvane::test {

namespace {

// The first factor is 64 bits wide, so products such as 1800 * kGiB are computed without
// overflowing a 32-bit int.
constexpr std::int64_t kGiB = std::int64_t(1024) * 1024 * 1024;

// `detected` also decides the dependency flag and the path. The path is built from the id, not the
// display name: "nodejs" gives /usr/bin/nodejs. An undetected tool keeps an empty path.
env::SoftwareInfo tool(const char* id, const char* name, bool detected, const char* version,
    env::SoftwareComponentKind kind = env::SOFTWARE_COMPONENT_KIND_EXECUTABLE)
{
    env::SoftwareInfo info;
    info.set_component_id(id);
    info.set_name(name);
    info.set_detected(detected);
    info.set_version(version);
    info.set_component_kind(kind);
    info.set_runtime_dependencies_verified(detected);
    if (detected) {
        info.set_exec_path(std::string("/usr/bin/") + id);
    }
    return info;
}

// The total is fixed at 2 because the sample run has two steps, installing and verifying. A
// further step in sampleInstall needs a new total here.
env::SoftwareInstallEvent installEvent(env::SoftwareInstallEventType type, int index, const char* message)
{
    env::SoftwareInstallEvent event;
    event.set_type(type);
    event.set_step_index(index);
    event.set_total_steps(2);
    event.set_message(message);
    return event;
}

// Gives six events: started, a started and succeeded pair for each of the two steps, and
// completed. Titles, commands and arguments repeat those of the plan in the SampleEnvironmentAgent
// constructor, so change both together or the stream no longer matches the plan.
std::vector<env::SoftwareInstallEvent> sampleInstall()
{
    std::vector<env::SoftwareInstallEvent> events;
    events.push_back(installEvent(env::SOFTWARE_INSTALL_EVENT_TYPE_STARTED, 0, "开始安装 Mermaid CLI"));
    env::SoftwareInstallEvent step = installEvent(env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_STARTED, 1, "正在安装 Mermaid CLI");
    step.mutable_step()->set_title("安装 Mermaid CLI");
    step.mutable_step()->set_command("npm");
    step.mutable_step()->add_args("install");
    step.mutable_step()->add_args("-g");
    step.mutable_step()->add_args("@mermaid-js/mermaid-cli");
    events.push_back(step);
    env::SoftwareInstallEvent done = installEvent(env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_SUCCEEDED, 1, "");
    done.mutable_result()->set_message("Mermaid CLI 已安装");
    done.mutable_result()->set_stdout("added 142 packages in 9s");
    events.push_back(done);
    env::SoftwareInstallEvent verify = installEvent(env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_STARTED, 2, "正在验证");
    verify.mutable_step()->set_title("验证 mmdc");
    verify.mutable_step()->set_command("mmdc");
    verify.mutable_step()->add_args("--version");
    events.push_back(verify);
    env::SoftwareInstallEvent verified = installEvent(env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_SUCCEEDED, 2, "");
    verified.mutable_result()->set_message("mmdc 10.9.1");
    events.push_back(verified);
    env::SoftwareInstallEvent completed = installEvent(env::SOFTWARE_INSTALL_EVENT_TYPE_COMPLETED, 2, "安装完成");
    completed.set_success(true);
    events.push_back(completed);
    return events;
}

} // namespace

env::OsEnvironmentResponse sampleOsEnvironment()
{
    env::OsEnvironmentResponse os;
    os.set_os("linux");
    os.set_distro_name("debian");
    os.set_distro_version("12");
    os.set_distro_pretty("Debian GNU/Linux 12 (bookworm)");
    os.set_kernel_version("6.1.0-28-amd64");
    os.set_hostname("workstation");
    os.set_arch("amd64");
    // One day, one hour, one minute and one second (86400 + 3600 + 60 + 1), so every part of a
    // formatted uptime is nonzero.
    os.set_uptime_seconds(90061);
    os.set_timezone("Asia/Shanghai");
    // Eight hours, the offset of the timezone named above.
    os.set_timezone_offset_seconds(28800);
    os.set_logged_in_users(1);
    os.set_locale("zh_CN.UTF-8");
    return os;
}

env::CpuEnvironmentResponse sampleCpuEnvironment()
{
    env::CpuEnvironmentResponse cpu;
    cpu.set_model("Intel(R) Core(TM) i7-10700 CPU @ 2.90GHz");
    cpu.set_arch("amd64");
    cpu.set_physical_cores(8);
    // Two threads per physical core. The readiness summary and the system information report this
    // logical count as their cores.
    cpu.set_logical_cores(16);
    cpu.set_base_freq_mhz(2900);
    cpu.set_max_freq_mhz(4800);
    // Cache sizes are in bytes: 32 KiB for each L1 cache, 256 KiB for L2 and 16 MiB for L3.
    cpu.set_l1d_cache_bytes(32768);
    cpu.set_l1i_cache_bytes(32768);
    cpu.set_l2_cache_bytes(262144);
    cpu.set_l3_cache_bytes(16777216);
    for (const char* flag : {"sse4_2", "avx", "avx2", "fma", "aes", "bmi2", "f16c", "rdrand"}) {
        cpu.add_features(flag);
    }
    cpu.set_os("linux");
    return cpu;
}

env::MemoryEnvironmentResponse sampleMemoryEnvironment()
{
    env::MemoryEnvironmentResponse memory;
    // The figures must stay consistent by hand: 24 GiB used and 8 GiB available make up the 32 GiB
    // total, and 24 / 32 is the 75 percent below. The two 16 GiB modules add up to the same total.
    memory.set_total_bytes(32 * kGiB);
    memory.set_used_bytes(24 * kGiB);
    memory.set_available_bytes(8 * kGiB);
    memory.set_usage_percent(75.0);
    memory.set_swap_total_bytes(2 * kGiB);
    memory.set_swap_used_bytes(kGiB / 2);
    for (const char* slot : {"DIMM_A1", "DIMM_B1"}) {
        env::MemorySlotInfo* module = memory.add_memory_slots();
        module->set_slot(slot);
        module->set_size_bytes(16 * kGiB);
        module->set_memory_type("DDR4");
        module->set_speed_mhz(3200);
        module->set_manufacturer("Kingston");
    }
    memory.set_os("linux");
    return memory;
}

env::DiskEnvironmentResponse sampleDiskEnvironment()
{
    env::DiskEnvironmentResponse disk;
    env::DiskDeviceInfo* nvme = disk.add_devices();
    nvme->set_name("nvme0n1");
    nvme->set_model("Samsung SSD 980 PRO 1TB");
    // A decimal terabyte, about 931 GiB, so the partitions placed on this device below fit into
    // it.
    nvme->set_size_bytes(1000204886016);
    nvme->set_disk_type("NVME");
    env::DiskDeviceInfo* hdd = disk.add_devices();
    hdd->set_name("sda");
    // An empty model leaves this disk identifiable only by its device name.
    hdd->set_model("");
    hdd->set_size_bytes(2000398934016);
    hdd->set_disk_type("HDD");
    // Adds one partition to `disk`, which it captures by reference. Only total and percentage are
    // given; the used and free bytes are derived, so they cannot contradict them.
    auto partition = [&disk](const char* device, const char* mount, const char* fs, std::int64_t total, double percent,
                         bool readOnly) {
        env::DiskPartitionInfo* p = disk.add_partitions();
        p->set_device(device);
        p->set_mount_point(mount);
        p->set_fs_type(fs);
        p->set_total_bytes(total);
        // For the root partition, 40 percent of 400 GiB gives 160 GiB used and 240 GiB free. The
        // conversion drops fractions of a byte, and taking free as the remainder keeps used + free
        // equal to the total.
        p->set_used_bytes(std::int64_t(double(total) * percent / 100));
        p->set_free_bytes(total - p->used_bytes());
        p->set_usage_percent(percent);
        p->set_read_only(readOnly);
    };
    partition("/dev/nvme0n1p2", "/", "ext4", 400 * kGiB, 40.0, false);
    // Nearly full: 95 percent of 512 MiB leaves about 26 MiB.
    partition("/dev/nvme0n1p1", "/boot/efi", "vfat", kGiB / 2, 95.0, false);
    // The only read-only partition, and the one with the most free space: a quarter of 1800 GiB,
    // or 450 GiB.
    partition("/dev/sda1", "/data", "ext4", 1800 * kGiB, 75.0, true);
    disk.set_os("linux");
    return disk;
}

env::GpuEnvironmentResponse sampleGpuEnvironment()
{
    env::GpuEnvironmentResponse gpu;
    gpu.set_nvml_available(true);
    gpu.set_driver_version("550.54.14");
    gpu.set_cuda_version("12.4");
    gpu.set_os("linux");
    gpu.set_arch("amd64");
    env::GpuDeviceInfo* device = gpu.add_gpus();
    device->set_index(0);
    device->set_name("NVIDIA GeForce RTX 3060");
    // 3 of 12 GiB in use, a quarter of the memory.
    device->set_memory_total_bytes(12 * kGiB);
    device->set_memory_used_bytes(3 * kGiB);
    device->set_gpu_utilization(12);
    device->set_temperature(48);
    device->set_power_watts(35);
    device->set_power_limit_watts(170);
    device->set_fan_speed(30);
    device->set_compute_capability("8.6");
    device->set_vendor(env::GPU_VENDOR_NVIDIA);
    return gpu;
}

env::SoftwareEnvironmentResponse sampleSoftwareEnvironment()
{
    env::SoftwareEnvironmentResponse software;
    software.set_os("linux");
    *software.add_software() = tool("package-manager", "APT", true, "2.6.1", env::SOFTWARE_COMPONENT_KIND_PACKAGE_MANAGER);
    // Held in a local so the package details can be added before it is copied into the list.
    env::SoftwareInfo node = tool("nodejs", "Node.js", true, "18.19.0");
    node.set_license_expression("MIT");
    node.set_official_source_url("https://nodejs.org");
    node.set_package_manager("apt");
    node.set_package_identifier("nodejs");
    *software.add_software() = node;
    *software.add_software() = tool("npm", "npm", true, "9.2.0");
    *software.add_software() = tool("python", "Python", true, "3.11.2");
    *software.add_software() = tool("pip", "pip", true, "23.0.1");
    // The only undetected entry: it has no version or path, and carries the guide, minimum version
    // and package sources for installing it instead.
    env::SoftwareInfo mermaid = tool("mermaid-cli", "Mermaid CLI", false, "");
    mermaid.set_install_guide_linux("npm install -g @mermaid-js/mermaid-cli");
    mermaid.set_install_url("https://github.com/mermaid-js/mermaid-cli");
    mermaid.set_min_recommended_version("10.0");
    env::SoftwarePackageSource* npmjs = mermaid.add_package_sources();
    npmjs->set_name("npmjs");
    npmjs->set_url("https://registry.npmjs.org");
    // This source has a name but no URL, unlike the one before it.
    mermaid.add_package_sources()->set_name("mirror");
    mermaid.set_distribution_policy("通过 npm 全局安装");
    *software.add_software() = mermaid;
    // Installed but too old: 7.4.7 is below the recommended 7.5. The flag is set by hand, so keep
    // it in step with the two versions.
    env::SoftwareInfo office = tool("libreoffice", "LibreOffice", true, "7.4.7");
    office.set_version_outdated(true);
    office.set_min_recommended_version("7.5");
    *software.add_software() = office;
    *software.add_software() = tool("ffmpeg", "FFmpeg", true, "5.1.6");
    *software.add_software() = tool("ffprobe", "ffprobe", true, "5.1.6");
    // Literal counts of the entries above: nine in total, eight without Mermaid CLI. Adding or
    // removing a tool means changing them here too.
    software.set_detected_count(8);
    software.set_total_count(9);
    return software;
}

// Condenses the hardware samples into one message. Reading the values from them, not repeating
// them, means that a changed sample changes the summary as well.
brivanta::facade::system_info::ReadinessSummary sampleReadinessSummary()
{
    brivanta::facade::system_info::ReadinessSummary summary;
    const env::OsEnvironmentResponse os = sampleOsEnvironment();
    summary.set_os(os.distro_pretty());
    summary.set_architecture(os.arch());
    const env::CpuEnvironmentResponse cpu = sampleCpuEnvironment();
    summary.set_cpu_model(cpu.model());
    summary.set_cpu_cores(cpu.logical_cores());
    summary.set_memory_total_bytes(sampleMemoryEnvironment().total_bytes());
    // The summary shows the largest free space of a single partition, not the sum: of 240 GiB,
    // about 26 MiB and 450 GiB it takes 450 GiB. Without partitions it stays 0.
    std::int64_t mostFree = 0;
    // Kept in a named local because the loop walks a reference into it; a temporary inside the
    // loop's range expression could be destroyed before the first iteration.
    const env::DiskEnvironmentResponse disk = sampleDiskEnvironment();
    for (const auto& partition : disk.partitions())
        mostFree = std::max<std::int64_t>(mostFree, partition.free_bytes());
    summary.set_disk_free_bytes(mostFree);
    const env::GpuEnvironmentResponse gpu = sampleGpuEnvironment();
    summary.set_gpu_count(gpu.gpus_size());
    // Index 0 is invalid on an empty list, so without a GPU the name stays unset.
    if (gpu.gpus_size() > 0)
        summary.set_gpu_name(gpu.gpus(0).name());
    return summary;
}

// Installs the samples mostly as fallbacks, which leaves the queues free for replies a test pushes
// itself. `installStep` chooses how the install stream is played: a positive value spaces the
// events out, zero or less uses an ordinary script.
SampleEnvironmentAgent::SampleEnvironmentAgent(std::chrono::milliseconds installStep)
{
    os.getOsEnvironment.setFallback(UnaryReply<env::OsEnvironmentResponse>::success(sampleOsEnvironment()));
    cpu.getCpuEnvironment.setFallback(UnaryReply<env::CpuEnvironmentResponse>::success(sampleCpuEnvironment()));
    memory.getMemoryEnvironment.setFallback(UnaryReply<env::MemoryEnvironmentResponse>::success(sampleMemoryEnvironment()));
    disk.getDiskEnvironment.setFallback(UnaryReply<env::DiskEnvironmentResponse>::success(sampleDiskEnvironment()));
    gpu.getGpuEnvironment.setFallback(UnaryReply<env::GpuEnvironmentResponse>::success(sampleGpuEnvironment()));
    software.getSoftwareEnvironment.setFallback(
        UnaryReply<env::SoftwareEnvironmentResponse>::success(sampleSoftwareEnvironment()));

    // The plan for the missing Mermaid CLI: an npm global install, then a verification by running
    // the installed command. sampleInstall plays these same two steps.
    env::SoftwareInstallPlanResponse plan;
    plan.set_success(true);
    plan.set_os("linux");
    env::SoftwareInstallStep* step = plan.add_steps();
    step->set_title("安装 Mermaid CLI");
    step->set_kind(env::SOFTWARE_INSTALL_STEP_KIND_NPM_GLOBAL_PACKAGE);
    step->set_command("npm");
    step->add_args("install");
    step->add_args("-g");
    step->add_args("@mermaid-js/mermaid-cli");
    step->set_registry_type("npm");
    step->set_uses_registry(true);
    env::SoftwareInstallStep* verify = plan.add_steps();
    verify->set_title("验证 mmdc");
    verify->set_kind(env::SOFTWARE_INSTALL_STEP_KIND_VERIFY);
    verify->set_command("mmdc");
    verify->add_args("--version");
    software.getSoftwareInstallPlan.setFallback(UnaryReply<env::SoftwareInstallPlanResponse>::success(plan));

    // The official registry is out of reach; the mirror answers.
    software.checkSoftwareRegistry.answerWith(
        [](const env::CheckSoftwareRegistryRequest& request, env::CheckSoftwareRegistryResponse* response) {
            // Set on both paths: it says that the check itself ran. Whether the registry answered
            // is told by the result's reachable flag and by has_failure.
            response->set_success(true);
            env::SoftwareRegistryCheckResult* result = response->add_results();
            result->mutable_endpoint()->set_type(env::SOFTWARE_REGISTRY_TYPE_NPM);
            if (request.use_mirror()) {
                result->mutable_endpoint()->set_name("npmmirror");
                result->mutable_endpoint()->set_url("https://registry.npmmirror.com");
                result->mutable_endpoint()->set_mirror(true);
                result->set_reachable(true);
                result->set_latency_ms(48);
            } else {
                // Reachable and mirror are left at their protobuf default of false. The suggestion
                // set below points the caller to a second check with use_mirror, which takes the
                // other branch and succeeds.
                result->mutable_endpoint()->set_name("npmjs");
                result->mutable_endpoint()->set_url("https://registry.npmjs.org");
                result->set_error_message("连接超时");
                response->set_has_failure(true);
                response->set_mirror_suggested(true);
            }
            return grpc::Status::OK;
        });
    env::SaveSoftwareRegistryConfigResponse saved;
    saved.set_success(true);
    software.saveSoftwareRegistryConfig.setFallback(UnaryReply<env::SaveSoftwareRegistryConfigResponse>::success(saved));
    // Both branches deliver the six events of sampleInstall. With a step of 500 ms they take about
    // three seconds. Paced playback takes precedence in InstallSoftware, so scripts queued on
    // installSoftware are then not consulted.
    if (installStep.count() > 0) {
        software.setPacedInstall(sampleInstall(), installStep);
    } else {
        InstallScript script;
        for (const env::SoftwareInstallEvent& event : sampleInstall()) {
            script.message(event);
        }
        software.installSoftware.setFallback(script);
    }
}

// Hands out the addresses of members, so this object must stay alive and in place for as long as
// the server may call the services.
void SampleEnvironmentAgent::addTo(FakeNodeAgentServer& server)
{
    server.addService(&os);
    server.addService(&cpu);
    server.addService(&memory);
    server.addService(&disk);
    server.addService(&gpu);
    server.addService(&software);
}

brivanta::facade::system_info::ResourceUsage sampleResourceUsage()
{
    brivanta::facade::system_info::ResourceUsage usage;
    // Memory figures come from the memory sample, which keeps 75 percent and 24 GiB in agreement
    // with it.
    const env::MemoryEnvironmentResponse memory = sampleMemoryEnvironment();
    usage.set_cpu_percent(18.4);
    usage.set_memory_percent(memory.usage_percent());
    usage.set_memory_used_bytes(memory.used_bytes());
    // 412 MiB, computed in 64 bits.
    usage.set_process_memory_bytes(std::int64_t(412) * 1024 * 1024);
    usage.set_routine_count(48);
    return usage;
}

// Merges the usage sample with the CPU and memory samples, then adds the profile and workspaces.
// `profileId` is copied into a string field and must not be null.
brivanta::facade::system_info::SystemInfoResponse sampleSystemInfo(const char* profileId)
{
    brivanta::facade::system_info::SystemInfoResponse info;
    const brivanta::facade::system_info::ResourceUsage usage = sampleResourceUsage();
    info.set_cpu_percent(usage.cpu_percent());
    info.set_cpu_cores(sampleCpuEnvironment().logical_cores());
    info.set_memory_percent(usage.memory_percent());
    info.set_memory_used_bytes(usage.memory_used_bytes());
    info.set_memory_total_bytes(sampleMemoryEnvironment().total_bytes());
    info.set_process_memory_bytes(usage.process_memory_bytes());
    info.set_routine_count(usage.routine_count());
    info.set_active_profile_id(profileId);
    info.set_profile_runtime_state("ready");
    // Must equal the id of one of the spaces listed below; here it is the default one.
    info.set_active_space_id("personal");
    const struct {
        const char* id;
        const char* label;
        bool isDefault;
    } spaces[] = {// The own space carries no label until its user names it.
        {"personal", "", true}, {"space-home", "家庭空间", false}, {"space-team", "设计团队", false}};
    for (const auto& space : spaces) {
        // The added item is owned by `info`; the pointer is only used to fill it in.
        auto* item = info.add_workspaces();
        item->set_space_id(space.id);
        item->set_label(space.label);
        item->set_is_default(space.isDefault);
    }
    return info;
}

} // namespace tolvane::test
